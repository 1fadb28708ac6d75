// TouchField: press tracking and the drag delta from the touch list or the mouse.
#include "controls/TouchField.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Ui.h"

namespace gf {

namespace {
// Pixels between a touch and a pointer event that still count as the same press.
constexpr float kSameSpot = 2.0f;
}  // namespace

TouchField& TouchField::AddTo(GameObject& object) {
    auto& rect = object.AddComponent<ScreenRect>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    object.AddComponent<PointerEvents>();
    return object.AddComponent<TouchField>();
}

void TouchField::OnCreate() {
    auto* events = gameObject().GetComponent<PointerEvents>();
    if (!events) {
        log().Warning("TouchField on " + gameObject().name +
                      " has no PointerEvents; it will never be pressed");
        return;
    }
    // The handlers may outlive the field: they check it is still there.
    events->onPointerDown.push_back([self = Self<TouchField>()](glm::vec2 p) {
        if (TouchField* f = self.get()) f->PointerDown(p);
    });
    events->onPointerUp.push_back([self = Self<TouchField>()](glm::vec2 p) {
        if (TouchField* f = self.get()) f->PointerUp(p);
    });
}

void TouchField::PointerDown(glm::vec2 position) {
    Pressed = true;
    pressPosition = position;
    previous_ = position;
    // The event carries a position, not a finger: the finger is the touch that began there this frame.
    // Anything else (the mouse) reads as -1.
    const Input& input = engine().input();
    pointerId = -1;
    float best = kSameSpot * kSameSpot;
    for (int i = 0; i < input.touchCount(); ++i) {
        const TouchPoint& t = input.GetTouch(i);
        if (t.phase != TouchPoint::Phase::Began) continue;
        const glm::vec2 d = t.position - position;
        const float dist = glm::dot(d, d);
        if (dist <= best) {
            best = dist;
            pointerId = i;
        }
    }
}

void TouchField::PointerUp(glm::vec2) {
    Pressed = false;
}

glm::vec2 TouchField::CurrentPosition() const {
    const Input& input = engine().input();
    if (pointerId >= 0 && pointerId < input.touchCount()) return input.GetTouch(pointerId).position;
    return input.mousePosition();
}

void TouchField::OnFrame() {
    if (!Pressed) {
        dragDelta = {0.0f, 0.0f};
        return;
    }
    const glm::vec2 now = CurrentPosition();
    dragDelta = now - previous_;
    previous_ = now;
}

}  // namespace gf
