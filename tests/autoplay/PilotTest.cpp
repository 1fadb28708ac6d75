// The pilot: its aiming arithmetic, its way through the menu and the death screen, and that it wins the first
// level on the real game scene for nearly every seed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/Pilot.h"
#include "content/scenes/GameScenes.h"
#include "level/GameManager.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/backend/BulletPhysics.h"
#include "support/SharedValues.h"

namespace gf::test {
namespace {

TEST(PilotAimTest, AnglesPointTheGunsForwardAxisAtTheTarget) {
    struct Case {
        glm::vec3 target;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}}, {{5.0f, 3.0f, 10.0f}}, {{-7.0f, -2.0f, 12.0f}}, {{3.0f, 8.0f, 4.0f}}};
    const glm::vec3 muzzle{0.5f, 2.0f, 3.0f};
    for (const Case& c : cases) {
        const glm::vec2 a = Pilot::AnglesTowards(muzzle, muzzle + c.target);
        const glm::vec3 forward = EulerToQuat(a.y, a.x, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 want = glm::normalize(c.target);
        EXPECT_NEAR(glm::dot(forward, want), 1.0f, 1e-5f)
            << c.target.x << "," << c.target.y << "," << c.target.z;
    }
}

TEST(PilotAimTest, DragUndoesTheAimingRuleAndAFingerMovesOnlySoFar) {
    struct Case {
        glm::vec2 error;  // yaw, pitch degrees
        float speed, frame, maxDrag;
        glm::vec2 drag;
    };
    const Case cases[] = {
        // yaw += dx * 5 / 60: 1 degree is 12 pixels right; pitch -= dy * ...: 1 degree down is 12 pixels
        // down.
        {{1.0f, 0.0f}, 5.0f, 1.0f / 60.0f, 60.0f, {12.0f, 0.0f}},
        {{0.0f, 1.0f}, 5.0f, 1.0f / 60.0f, 60.0f, {0.0f, -12.0f}},
        {{-2.0f, -0.5f}, 10.0f, 1.0f / 30.0f, 60.0f, {-6.0f, 1.5f}},
        {{40.0f, -40.0f}, 5.0f, 1.0f / 60.0f, 60.0f, {60.0f, 60.0f}},
        // A stopped clock (pause) or no speed turns nothing, whatever the drag.
        {{10.0f, 10.0f}, 5.0f, 0.0f, 60.0f, {0.0f, 0.0f}},
        {{10.0f, 10.0f}, 0.0f, 1.0f / 60.0f, 60.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 d = Pilot::DragFor(c.error, c.speed, c.frame, c.maxDrag);
        EXPECT_NEAR(d.x, c.drag.x, 1e-3f) << c.error.x << "," << c.error.y;
        EXPECT_NEAR(d.y, c.drag.y, 1e-3f) << c.error.x << "," << c.error.y;
    }
}

/// The whole game, headless on Bullet with an empty store, with the pilot playing from `scene`.
class PilotGame {
public:
    explicit PilotGame(std::uint64_t seed, const std::string& scene, int levels = 0) {
        ResetSharedValues();
        EngineConfig config;
        config.seed = seed;
        config.headless = true;
        config.echoLog = false;
        EngineBackends backends;
        backends.physics = MakeBulletPhysics();
        engine = std::make_unique<Engine>(config, std::move(backends));
        engine->renderEnabled = false;
        engine->scenes().SetList(GameSceneList());
        GameObject& o = engine->scene().CreateObject("pilot");
        o.keepAcrossLoads = true;
        pilot = &o.AddComponent<Pilot>();
        pilot->levelsToPlay = levels;
        engine->scenes().LoadNow(engine->scenes().IndexOf(scene));
    }
    ~PilotGame() {
        engine->scene().Clear();
        ResetSharedValues();
    }

    /// Runs until `done` holds or `seconds` of game time have passed; true if it held.
    template <class Done>
    bool RunUntil(double seconds, Done done) {
        while (engine->time().clock < seconds) {
            engine->RunFrame();
            if (done()) return true;
        }
        return false;
    }

    std::unique_ptr<Engine> engine;
    Pilot* pilot = nullptr;
};

TEST(PilotGameTest, PressesPlayOnTheMenu) {
    PilotGame game(7, "Menu");
    EXPECT_TRUE(game.RunUntil(10.0, [&] { return game.engine->scenes().activeName() == "FPS"; }));
}

TEST(PilotGameTest, PressesRestartAfterAGameOver) {
    PilotGame game(7, "FPS");
    game.engine->RunFrame();
    GameManager* gm = game.engine->scene().FindFirst<GameManager>();
    ASSERT_NE(gm, nullptr);
    const Ref<GameManager> lost = gm->Self<GameManager>();
    gm->GameOver();
    // The coin video, its reward and the upgrades it pays for come first, a few seconds each.
    EXPECT_TRUE(game.RunUntil(300.0, [&] {
        GameManager* now = game.engine->scene().FindFirst<GameManager>();
        return !lost && now && now->active;
    }));
}

// The buttons it found on the first death screen are gone with that scene: the second game over has
// buttons of its own, found and pressed again.
TEST(PilotGameTest, PressesRestartAfterEachOfTwoGameOvers) {
    PilotGame game(7, "FPS");
    for (int round = 0; round < 2; ++round) {
        game.engine->RunFrame();
        GameManager* gm = game.engine->scene().FindFirst<GameManager>();
        ASSERT_NE(gm, nullptr) << round;
        const Ref<GameManager> lost = gm->Self<GameManager>();
        gm->GameOver();
        const auto playingAgain = [&] {
            GameManager* now = game.engine->scene().FindFirst<GameManager>();
            return !lost && now && now->active;
        };
        EXPECT_TRUE(game.RunUntil(game.engine->time().clock + 300.0, playingAgain)) << "round " << round;
    }
}

TEST(PilotGameTest, WinsTheFirstLevelForNineSeedsOfTen) {
    int wins = 0;
    std::string results;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        PilotGame game(seed, "FPS", 1);
        game.RunUntil(300.0, [&] { return game.engine->app().quitRequested; });
        const auto& levels = game.engine->telemetry().levels;
        const std::string result = levels.empty() ? "none" : levels.front().result;
        if (result == "won") ++wins;
        results += "seed " + std::to_string(seed) + ": " + result + "\n";
        // It stops by itself once the won level has paid out and stored the next level.
        if (result == "won") {
            EXPECT_TRUE(game.engine->app().quitRequested) << seed;
            EXPECT_EQ(game.engine->settings().GetInt("LevelNo"), 1) << seed;
        }
    }
    EXPECT_GE(wins, 9) << results;
}

}  // namespace
}  // namespace gf::test
