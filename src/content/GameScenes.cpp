// GameScenes: names and builders.
#include "content/GameScenes.h"

#include "content/FpsScene.h"
#include "content/MenuScene.h"

namespace gf {

std::vector<SceneEntry> GameSceneList() {
    return {
        {"Menu", BuildMenu},
        {"FPS", BuildFps},
    };
}

}  // namespace gf
