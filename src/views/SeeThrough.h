// SeeThrough: a HUD panel over the field that fades to see-through while a live germ's number is behind it,
// so a germ flying up under the panel can still be read and aimed at; the panel comes back once it is clear.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Ref.h"

namespace gf {

class Image;
class Label;
class ScreenRect;
class Virus;

class SeeThrough : public Component {
public:
    /// The panel's opacity, as a share of its own colours, while a number is behind it.
    float faded = 0.25f;
    /// Seconds of real time for a full fade either way (the boss level's pause stops game time).
    float fadeTime = 0.15f;
    /// Seconds of real time the panel stays see-through after the last number left it, so germs passing
    /// behind it one after another do not make it blink.
    float holdTime = 0.3f;

    /// The share of its colours the panel shows now (1 = as built).
    float opacity() const { return opacity_; }

    void OnStart() override;
    void OnLateFrame() override;

private:
    void JudgeAll();
    void Apply();

    struct Part {
        Ref<Image> image;
        Ref<Label> label;
        float alpha = 1.0f;
    };
    std::vector<Part> parts_;
    const ScreenRect* rect_ = nullptr;  // on this object: it lasts as long as the panel
    // The judging's buffers, kept from frame to frame.
    struct Asking {
        SeeThrough* panel;
        Rect rect;
    };
    std::vector<Asking> asking_;
    std::vector<SeeThrough*> panels_;
    std::vector<Virus*> germs_;
    float opacity_ = 1.0f;
    bool behind_ = false;    // a number behind the panel at the frame judged
    float clearFor_ = 1e9f;  // real seconds since a number was last behind it
    long long judged_ = -1;  // the frame count it was judged at
};

}  // namespace gf
