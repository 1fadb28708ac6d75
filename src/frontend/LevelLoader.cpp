// LevelLoader: the timed background load and its progress display.
#include "frontend/LevelLoader.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Ui.h"

namespace gf {

namespace {
constexpr double kLoadingScreenRealSeconds = 0.5;
// A background load reports at most this much progress before the scene swaps in.
constexpr float kLoadProgressFull = 0.9f;
}  // namespace

void LevelLoader::LoadLevel(const std::string& levelName) {
    Begin(LoadAsynchronously(levelName));
}

Sequence LevelLoader::LoadAsynchronously(std::string levelName) {
    if (loadingScreen) loadingScreen->SetActive(true);
    co_await WaitReal{kLoadingScreenRealSeconds};
    if (allObjects) allObjects->SetActive(true);
    // A scene left while paused must not open paused.
    time().timeScale = 1.0f;
    Scenes& scenes = engine().scenes();
    if (scenes.IndexOf(levelName) < 0) {
        log().Warning("Scene " + levelName + " not found");
        co_return;
    }
    const auto load = scenes.LoadInBackground(levelName);
    while (!load->done) {
        const float p = std::clamp(load->progress / kLoadProgressFull, 0.0f, 1.0f);
        if (slider) slider->SetValue(p);
        if (progressText) progressText->text = FormatGeneral(p * 100.0f) + "%";
        co_await NextFrame{};
    }
}

}  // namespace gf
