// The practice range's screen overlay pieces: placed UI objects, text, buttons, hold buttons and the stick.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace gf {

class GameObject;
class Label;
class Scene;
class Transform;

namespace range {

/// Where a UI object sits: an anchor point of the screen (0..1), the offset of its centre from it and its
/// size, in reference pixels (1280 x 720).
struct UiPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 40.0f};
};

/// A UI object with a ScreenRect at `place` that takes no presses; under `parent` when given.
GameObject& MakeUiObject(Scene& scene, const std::string& name, const UiPlace& place,
                         Transform* parent = nullptr);

/// A label filling its object's rectangle.
Label& AddText(GameObject& object, const std::string& text, float fontSize,
               glm::vec4 color = glm::vec4(1.0f));

/// A rounded (or, with round, circular) button that calls onPress when tapped.
GameObject& MakeButton(Scene& scene, const std::string& name, const std::string& text, const UiPlace& place,
                       glm::vec4 color, std::function<void()> onPress, bool round = false);

/// A round button that calls down on press and up on release (for held actions).
GameObject& MakeHoldButton(Scene& scene, const std::string& name, const std::string& text,
                           const UiPlace& place, glm::vec4 color, std::function<void()> down,
                           std::function<void()> up);

/// An on-screen joystick (base ring with a knob) whose Joystick component is on the returned object.
GameObject& MakeJoystick(Scene& scene, const std::string& name, const UiPlace& place);

}  // namespace range
}  // namespace gf
