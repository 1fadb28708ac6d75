// FloatLanes: keeps the floating texts of the field readable — one compliment at a time in a lane of its own
// (the newest wins), and score pops ("+N") that never overlap: a new pop landing on another merges into it as
// one total.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Ref.h"

namespace gf {

class Camera;
class FloatUp;
class RenderBackend;
class WorldText;

class FloatLanes : public Component {
public:
    /// Where the compliment lane is: fractions of the screen from its bottom-left corner.
    glm::vec2 complimentAt{0.5f, 0.62f};
    /// How far in front of the camera the compliment lane is, world units.
    float complimentDistance = 12.0f;

    /// The screen rectangle (pixels) a world text covers as drawn; empty when behind the camera.
    static Rect ScreenBox(const Camera& camera, const RenderBackend& renderer, const WorldText& text);

    void OnLateFrame() override;

private:
    void KeepOneCompliment(const Camera& camera);
    void MergeScorePops(const Camera& camera, const RenderBackend& renderer);

    Ref<FloatUp> compliment_;
};

}  // namespace gf
