// SizeReaction: a boss's body language, read from its size (the magnitude of its x scale), which its rules
// change — a shrink (a hit) flashes its model white for a moment; a growth (a swallow) opens the jaw wide
// and snaps it shut with a gulp that swells the model.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;

class SizeReaction : public Component {
public:
    /// Drawn in flashMaterial for a moment on a hit (a dark shell does not brighten by tint).
    std::vector<Ref<MeshRenderer>> flash;
    MaterialRef flashMaterial;
    /// Game seconds of the hit flash.
    float flashSeconds = 0.12f;
    /// Turned open about its x axis on a swallow; optional.
    Ref<GameObject> jaw;
    float jawOpenDegrees = 35.0f;
    /// Swells on a swallow (its scale is set, so give it a holder of scale 1); optional.
    Ref<GameObject> model;
    /// Game seconds of the chomp.
    float chompSeconds = 0.45f;

    bool flashing() const { return flashLeft_ > 0.0f; }
    bool chomping() const { return chompLeft_ > 0.0f; }

    void OnStart() override;
    void OnFrame() override;

private:
    float lastSize_ = 0.0f;
    float flashLeft_ = 0.0f;
    float chompLeft_ = 0.0f;
    /// The flashed renderers' own materials, while they flash.
    std::vector<MaterialRef> own_;
};

}  // namespace gf
