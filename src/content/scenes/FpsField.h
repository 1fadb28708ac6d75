// FpsField: the game scene's world — camera, light, sky, ground, walls, backdrop and spawn points.
#pragma once

#include "content/templates/Effects.h"
#include "content/tuning/Palette.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gf {

class AnimationController;
class OurCamera;

struct FpsField {
    GameObject* camera = nullptr;  // "ourCamera": Camera, OurCamera and its shake controller
    OurCamera* ourCamera = nullptr;
    GameObject* leftPos = nullptr;
    GameObject* rightPos = nullptr;
    GameObject* ground = nullptr;
};

FpsField BuildFpsField(Scene& scene, const palette::Theme& theme, const fx::EffectTemplates& effects);

}  // namespace gf
