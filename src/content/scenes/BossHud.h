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

/// A hidden panel at the top right of the display under `hud`: the hint in large letters over a progress
/// bar of the given colour and range. It takes no presses, so drags that start on it still aim.
BossPanel BuildBossPanel(Scene& scene, Transform* hud, const std::string& name, const std::string& hint,
                         const std::string& barName, glm::vec4 fill, float minValue, float maxValue);

}  // namespace gf
