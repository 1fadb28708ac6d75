// GameScenes: names and builders.
#include "content/GameScenes.h"

#include "content/FpsScene.h"
#include "content/MenuScene.h"
#include "content/OpeningScene.h"
#include "content/RangeScene.h"

namespace gf {

// Pairs each scene name with the function that builds it; the builders are only listed here, not
// called.
std::vector<SceneEntry> GameSceneList() {
    return {
        {"Opening", BuildOpening},
        {"Menu", BuildMenu},
        {"FPS", BuildFps},
        {"Range", BuildRange},
    };
}

}  // namespace gf
