// UiAnimView: the current clip of a controller applied to a UI element's rest look.
#include "views/UiAnimView.h"

#include <cmath>

#include "platform/AnimationController.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace gf {

namespace {

// Finds the state by name. Null, for no definition or no matching state, makes the caller show the
// rest look. The result points into the definition, so it is not kept beyond the frame.
const AnimationClip* CurrentClip(const AnimationController& anim) {
    if (!anim.def) return nullptr;
    for (const AnimationState& s : anim.def->states)
        if (s.name == anim.currentState()) return &s.clip;
    return nullptr;
}

// A curve without keys leaves its channel alone, so callers pass the neutral value: 1 for scales
// and alpha, 0 for offsets and mix.
float Or(const Curve& c, float t, float fallback) {
    return c.keys.empty() ? fallback : c.Evaluate(t);
}

}  // namespace

// Records the rest look once. Each late frame is worked out from it rather than from the current
// values, so offsets and scales never pile up; a position, size or colour set elsewhere later is
// overwritten.
void UiAnimView::OnStart() {
    if (!anim)
        if (auto* own = gameObject().GetComponent<AnimationController>())
            anim = own->Self<AnimationController>();
    if (auto* r = gameObject().GetComponent<ScreenRect>()) {
        rect_ = r->Self<ScreenRect>();
        restPosition_ = r->anchoredPosition;
        restSize_ = r->sizeDelta;
        if (r->portrait) {
            restPortraitPosition_ = r->portrait->anchoredPosition;
            restPortraitSize_ = r->portrait->sizeDelta;
        }
    }
    if (auto* l = gameObject().GetComponent<Label>()) {
        label_ = l->Self<Label>();
        restFont_ = l->fontSize;
        restLabel_ = l->color;
    }
    if (auto* i = gameObject().GetComponent<Image>()) {
        image_ = i->Self<Image>();
        restImage_ = i->color;
    }
}

void UiAnimView::OnLateFrame() {
    const AnimationController* controller = anim.get();
    const AnimationClip* clip = controller ? CurrentClip(*controller) : nullptr;
    float t = controller ? controller->stateTime() : 0.0f;
    // 2.5 s into a looping 1 s clip samples at 0.5 s. The length check keeps fmod from dividing by
    // zero, which would give NaN.
    if (clip && clip->loop && clip->Length() > 0.0f) t = std::fmod(t, clip->Length());

    const float sx = clip ? Or(clip->scaleX, t, 1.0f) : 1.0f;
    const float sy = clip ? Or(clip->scaleY, t, 1.0f) : 1.0f;
    const glm::vec2 offset =
        clip ? glm::vec2(Or(clip->offsetX, t, 0.0f), Or(clip->offsetY, t, 0.0f)) : glm::vec2(0.0f);
    const float mix = clip ? Or(clip->colorMix, t, 0.0f) : 0.0f;
    const float alpha = clip ? Or(clip->alpha, t, 1.0f) : 1.0f;
    const glm::vec4 towards = clip ? clip->mixColor : glm::vec4(1.0f);
    // Alpha is replaced after the mix, so the alpha of mixColor has no effect. A rest channel of
    // 0.2 mixed halfway towards 1.0 gives 0.6; a rest alpha of 0.8 at alpha 0.5 gives 0.4.
    const auto tint = [&](glm::vec4 rest) {
        glm::vec4 c = rest + (towards - rest) * mix;
        c.a = rest.a * alpha;
        return c;
    };

    if (ScreenRect* r = rect_.get()) {
        r->anchoredPosition = restPosition_ + offset;
        r->sizeDelta = restSize_ * glm::vec2(sx, sy);
        if (r->portrait) {
            r->portrait->anchoredPosition = restPortraitPosition_ + offset;
            r->portrait->sizeDelta = restPortraitSize_ * glm::vec2(sx, sy);
        }
    }
    if (Label* l = label_.get()) {
        // A font has one size, so it follows the vertical scale; sx changes only the box.
        l->fontSize = restFont_ * sy;
        l->color = tint(restLabel_);
    }
    if (Image* i = image_.get()) i->color = tint(restImage_);
}

}  // namespace gf
