// Presentation: gathers what the scene shows (meshes, lights, texts, UI, particles) and hands it to the
// renderer at the end of a frame; runs the UI's pointer input at the start of one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Cursor.h"
#include "platform/ModelLink.h"
#include "platform/RenderFrame.h"
#include "platform/UiSystem.h"

namespace gf {

class Camera;
class Component;
class Engine;
class GameObject;

/// A text a player can read now, by the name of its object (for the report).
struct ShownText {
    std::string name;
    std::string text;
};

class Presentation {
public:
    explicit Presentation(Engine& engine);
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    /// The scene's sky, set by the theme.
    Sky sky;
    /// The pointer image drawn over everything.
    Cursor cursor;

    /// UI hit testing and press / drag / up dispatch for this frame's pointers; the engine calls it right
    /// after reading input.
    void HandleInput();
    /// Builds this frame's picture and draws it; the engine skips it when rendering is off.
    void Present();
    /// Builds this frame's picture without drawing it (headless tests look at what a player would see).
    const RenderFrame& BuildFrame();
    /// The last frame built.
    const RenderFrame& lastFrame() const { return frame_; }

    /// Every active label, world text and 3D text with something in it.
    std::vector<ShownText> ShownTexts() const;
    /// The first active, enabled main camera, in creation order.
    Camera* MainCamera() const;
    UiSystem& ui() { return ui_; }
    const UiSystem& ui() const { return ui_; }

    /// Registered components of one kind (non-UI kinds), in creation order, active or not.
    const std::vector<Component*>& Models(ModelKind kind) const { return models_[Index(kind)]; }
    // Called through ModelLink.
    void Register(ModelKind kind, Component& component);
    void Unregister(ModelKind kind, const Component* component, const GameObject* object);

private:
    static std::size_t Index(ModelKind kind) { return static_cast<std::size_t>(kind); }
    void GatherWorld();
    void FollowCursor();

    Engine& engine_;
    UiSystem ui_;
    std::array<std::vector<Component*>, kModelKinds> models_;
    RenderFrame frame_;
    int systemCursorShown_ = -1;  // last state told to the window; -1 before the first
};

}  // namespace gf
