// Presentation: gathers what the scene shows (meshes, lights, texts, UI, particles) and hands it to the
// renderer at the end of a frame.
#pragma once

namespace gf {

class Engine;

class Presentation {
public:
    explicit Presentation(Engine& engine) : engine_(engine) {}
    /// Builds this frame's picture and draws it (a no-op headless unless a screenshot is wanted).
    void Present();

private:
    Engine& engine_;
};

}  // namespace gf
