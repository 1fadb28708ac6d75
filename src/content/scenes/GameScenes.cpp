// GameScenes: names and builders.
#include "content/scenes/GameScenes.h"

#include "content/scenes/FpsScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/OpeningScene.h"
#include "content/range/RangeScene.h"

namespace gf {

// Pairs each scene name with its builder function; LoadLevel("Menu") in the pause panel depends on
// the spelling used here.
std::vector<SceneEntry> GameSceneList() {
    return {
        {"Opening", BuildOpening},
        {"Menu", BuildMenu},
        {"FPS", BuildFps},
        {"Range", BuildRange},
    };
}

}  // namespace gf
