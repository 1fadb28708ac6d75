// F12 screenshots into the data dir and the pause when the window loses focus.
#include "app/WindowActions.h"

#include <array>
#include <ctime>
#include <string>
#include <system_error>

#include "level/GameManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace gf {

std::filesystem::path FreeScreenshotPath(const std::filesystem::path& dir, long long unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    std::array<char, 32> stamp{};
    if (!localtime_r(&t, &local) || std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local) == 0)
        stamp = {'0', '\0'};
    const std::string base = std::string("screenshot-") + stamp.data();
    std::filesystem::path path = dir / (base + ".png");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec) && n < 1000; ++n)
        path = dir / (base + "-" + std::to_string(n) + ".png");
    return path;
}

void HandleWindowActions(Engine& engine, const std::filesystem::path& dataDir) {
    const Input& input = engine.input();
    if (input.GetKeyDown(Key::F12)) {
        const std::filesystem::path path =
            FreeScreenshotPath(dataDir, static_cast<long long>(std::time(nullptr)));
        if (engine.renderer().SaveScreenshot(path.string()))
            engine.log().Info("screenshot saved to " + path.string());
        else
            engine.log().Warning("no screenshot saved to " + path.string() +
                                 (engine.headless() ? " (headless runs draw nothing)" : ""));
    }
    if (input.focusLost()) {
        // A level left running behind another window would be lost by the time the player looks back.
        if (GameManager* gm = engine.scene().FindFirst<GameManager>(); gm && gm->active) gm->PauseGame();
    }
}

}  // namespace gf
