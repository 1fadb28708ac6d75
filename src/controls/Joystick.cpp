// Joystick: follows the pointer that pressed it, from the touch list or the mouse.
#include "controls/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"

namespace gf {

void Joystick::OnCreate() {
    auto* events = gameObject().GetComponent<PointerEvents>();
    if (!events) {
        log().Warning("Joystick on " + gameObject().name + " has no PointerEvents; it will never be held");
        return;
    }
    // The handlers may outlive the stick: they check it is still there.
    events->onPointerDown.push_back([self = Self<Joystick>()](glm::vec2 p) {
        if (Joystick* j = self.get()) j->PointerDown(p);
    });
    events->onPointerUp.push_back([self = Self<Joystick>()](glm::vec2) {
        if (Joystick* j = self.get()) j->PointerUp();
    });
}

float Joystick::TravelPixels() const {
    const ScreenRect* rect = gameObject().GetComponent<ScreenRect>();
    if (!rect) return 0.0f;
    if (travel > 0.0f) return travel * rect->Scale();
    const glm::vec2 size = rect->ScreenRectPixels().size();
    return 0.5f * std::min(size.x, size.y);
}

void Joystick::PointerDown(glm::vec2 position) {
    const ScreenRect* rect = gameObject().GetComponent<ScreenRect>();
    centre_ = rect ? rect->ScreenRectPixels().center() : position;
    held_ = true;
    PointerDrag(position);
}

void Joystick::PointerDrag(glm::vec2 position) {
    if (!held_) return;
    const float reach = TravelPixels();
    const glm::vec2 offset = position - centre_;
    // A base with no size, or a pointer at a non-finite spot, gives no deflection rather than a NaN.
    if (!(reach > 0.0f) || !std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        input_ = {0.0f, 0.0f};
    } else {
        glm::vec2 v = offset / reach;
        const float len = glm::length(v);
        if (len > 1.0f) v /= len;
        input_ = v;
    }
    ShowKnob();
}

void Joystick::PointerUp() {
    held_ = false;
    input_ = {0.0f, 0.0f};
    ShowKnob();
}

void Joystick::OnFrame() {
    if (!held_) return;
    const auto* events = gameObject().GetComponent<PointerEvents>();
    if (!events || !events->held()) return;
    const Input& input = engine().input();
    const int id = events->pointerId();
    if (id == kMousePointerId) {
        PointerDrag(input.mousePosition());
        return;
    }
    for (const TouchPoint& t : input.touches()) {
        if (t.id == id) {
            PointerDrag(t.position);
            return;
        }
    }
}

void Joystick::ShowKnob() {
    if (!knob) return;
    auto* rect = knob->GetComponent<ScreenRect>();
    const ScreenRect* base = gameObject().GetComponent<ScreenRect>();
    if (!rect || !base) return;
    // The knob is placed in reference pixels; the deflection is in screen pixels.
    rect->anchoredPosition = input_ * TravelPixels() / base->Scale();
}

}  // namespace gf
