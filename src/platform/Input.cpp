/*
 * Turns each frame's raw input into the state that game code queries, and can add a scripted
 * pointer posing as a finger. The pointer calls only record state; MergeSynthetic writes it into
 * the next frame, and UseFrame then stores that frame and works out the mouse movement. Queries
 * read the stored frame, so answers hold until the next one is taken.
 */
#include "platform/Input.h"

#include <algorithm>

namespace gf {

namespace {
constexpr float kMouseAxisScale = 0.1f;
constexpr std::int64_t kSyntheticTouchId = 0;
}  // namespace

void Input::BeginFrame(InputFrame frame) {
    MergeSynthetic(frame);
    UseFrame(std::move(frame));
}

void Input::UseFrame(InputFrame frame) {
    frame_ = std::move(frame);
    // The first frame has no earlier position, so its delta is zero instead of a jump from the
    // origin.
    mouseDelta_ = haveMouse_ ? frame_.mouse - lastMouse_ : glm::vec2(0.0f);
    lastMouse_ = frame_.mouse;
    haveMouse_ = true;
}

void Input::MergeSynthetic(InputFrame& frame) {
    if (!synthetic_.down && !synthetic_.ended) return;
    TouchPoint t;
    t.id = kSyntheticTouchId;
    t.position = synthetic_.position;
    t.phase = synthetic_.began ? TouchPoint::Phase::Began
              : synthetic_.ended ? TouchPoint::Phase::Ended
                                 : TouchPoint::Phase::Moved;
    // Goes in front so that it is touch 0 even when the window reports fingers too.
    frame.touches.insert(frame.touches.begin(), t);
    // The pilot's finger is also the pointer the UI and the touch field follow.
    frame.mouse = synthetic_.position;
    // Only the left button is replaced; the other two keep what the window sent.
    frame.mouseDown[0] = synthetic_.down;
    frame.mousePressed[0] = synthetic_.began;
    frame.mouseReleased[0] = synthetic_.ended;
    // Press and lift each last one frame: the next merge reports Moved, or adds nothing after a
    // lift.
    synthetic_.began = false;
    if (synthetic_.ended) synthetic_.ended = false;
}

void Input::PointerDown(glm::vec2 position) {
    synthetic_.down = true;
    synthetic_.began = true;
    synthetic_.ended = false;
    synthetic_.position = position;
}

void Input::PointerMove(glm::vec2 position) { synthetic_.position = position; }

void Input::PointerUp() {
    if (!synthetic_.down) return;
    synthetic_.down = false;
    synthetic_.began = false;
    synthetic_.ended = true;
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    // Right and D together sum to 2, which the clamp cuts to 1; opposite keys cancel to 0.
    const auto held = [&](Key k) { return GetKey(k) ? 1.0f : 0.0f; };
    if (name == "Horizontal")
        return std::clamp(held(Key::Right) + held(Key::D) - held(Key::Left) - held(Key::A), -1.0f, 1.0f);
    if (name == "Vertical")
        return std::clamp(held(Key::Up) + held(Key::W) - held(Key::Down) - held(Key::S), -1.0f, 1.0f);
    return 0.0f;
}

bool Input::GetKeyDown(Key key) const {
    return std::find(frame_.keysPressed.begin(), frame_.keysPressed.end(), key) != frame_.keysPressed.end();
}

bool Input::GetKey(Key key) const {
    return std::find(frame_.keysHeld.begin(), frame_.keysHeld.end(), key) != frame_.keysHeld.end();
}

}  // namespace gf
