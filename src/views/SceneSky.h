// SceneSky: the sky gradient of a scene, handed to the presentation when the scene is created.
#pragma once

#include "platform/Component.h"
#include "platform/RenderFrame.h"

namespace gf {

class SceneSky : public Component {
public:
    Sky sky;

    void OnCreate() override;
};

}  // namespace gf
