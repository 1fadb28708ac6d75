// BossHud: the boss panels of the heads-up display — what to do, and the boss's bar.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gf {

class Label;
class Slider;

struct BossPanel {
    GameObject* panel = nullptr;
    Label* hint = nullptr;
    Slider* bar = nullptr;
};

/// A hidden panel at the top right of the display under `hud` with the hint in large letters, and a
/// progress bar of the given colour and range in `barSlot` (the level panel; the hint panel itself when
/// null) that is shown along with the panel. Neither takes presses, so drags that start on them still aim.
BossPanel BuildBossPanel(Scene& scene, Transform* hud, Transform* barSlot, const std::string& name,
                         const std::string& hint, const std::string& barName, glm::vec4 fill, float minValue,
                         float maxValue);

}  // namespace gf
