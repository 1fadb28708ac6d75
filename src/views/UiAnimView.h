// UiAnimView: shows an animation controller's clips on a screen-overlay element. The controller animates
// transforms and mesh tints; overlay elements are placed by their ScreenRect, so this maps the current clip
// onto them: scale onto the box and the font size, offsets onto the position (reference pixels), colour mix
// and alpha onto the label and image colours.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class AnimationController;
class Image;
class Label;
class ScreenRect;

class UiAnimView : public Component {
public:
    /// The controller to follow; the one on this object when unset.
    Ref<AnimationController> anim;

    void OnStart() override;
    void OnLateFrame() override;

private:
    Ref<ScreenRect> rect_;
    Ref<Label> label_;
    Ref<Image> image_;
    glm::vec2 restPosition_{0.0f}, restSize_{0.0f};
    glm::vec2 restPortraitPosition_{0.0f}, restPortraitSize_{0.0f};
    float restFont_ = 0.0f;
    glm::vec4 restLabel_{1.0f}, restImage_{1.0f};
};

}  // namespace gf
