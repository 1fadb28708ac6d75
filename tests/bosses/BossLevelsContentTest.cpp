// The boss levels as the content builds them: each turn shows its boss, panel and stream; on the real
// physics the shots find every boss, the spawner boss's waves drop into the field, and the robot walks,
// turns at the walls and swallows the stream until a full bar loses the level.
#include <cmath>

#include "bosses/BossBomb.h"
#include "bosses/BossBombSpawner.h"
#include "bosses/BossFixture.h"
#include "bosses/BossLevelManager.h"
#include "bosses/BossLevelSpawner.h"
#include "bosses/BossTarget.h"
#include "bosses/RoboBoss.h"
#include "bosses/SpawnerBoss.h"
#include "content/scenes/BossLevels.h"
#include "content/scenes/FpsField.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "views/ScaleBar.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "platform/AudioSource.h"
#include "platform/Physics.h"
#include "platform/Ui.h"
#include "support/PhysicsFixture.h"

namespace gf::test {
namespace {

// Holds the last built game scene in `game`, so a test can reach the game manager after Build
// returns. A test that needs real collisions calls UseBullet before Build, because UseBullet
// replaces the engine and whatever scene was built on the old one is lost.
class BossLevelsContentTest : public BossTest {
protected:
    /// A fresh engine on the Bullet world (the fixture's default is without physics).
    void UseBullet() {
        // Static level and spawner state outlives an engine, so it is reset by hand here. The old
        // engine is destroyed before the new one is made; assigning straight to the pointer would
        // have both alive at once while the second is constructed.
        ResetLevelShared();
        BossBombSpawner::ResetShared();
        engine.reset();
        EngineConfig config;
        config.seed = 1234;
        config.headless = true;
        config.echoLog = false;
        engine = std::make_unique<Engine>(config, BulletBackends());
        engine->renderEnabled = false;
    }

    /// The fifth level with the stored turn; with `field`, the game scene's ground, walls and camera too.
    BossLevels Build(int turn, bool field) {
        // The turn goes into the store before the level is made, so code that reads the key while
        // the level is built or started finds the chosen boss.
        store().SetInt(keys::BossLevelNo, turn);
        const fx::EffectTemplates effects = fx::MakeEffectTemplates();
        BossLevels out;
        // Level index 4 is the fifth level, counted from zero. The callback fills `out` through a
        // reference, so the build has to be complete by the time Level returns.
        game = Level(4, [&](GameScene& s) {
            if (field) BuildFpsField(scene(), palette::kThemes[0], effects);
            out = BuildBossLevels(scene(), *s.gm->blM, *s.gm->bossLevelUI, *s.gm, effects);
        });
        return out;
    }

    // Finds the hint by naming convention, the panel's own name plus "Hint". A missing child or
    // label yields "(none)", so the test reports a readable mismatch instead of following a null
    // pointer. The panel itself must not be null.
    std::string HintOf(const GameObject* panel) {
        const GameObject* hint = panel->FindChild(panel->name + "Hint");
        return hint && hint->GetComponent<Label>() ? hint->GetComponent<Label>()->text : "(none)";
    }

    GameScene game;
};

TEST_F(BossLevelsContentTest, EachTurnShowsItsBossWithItsPanelAndStream) {
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        Restart(1234);
        const BossLevels b = Build(turn, false);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(b.variants[static_cast<std::size_t>(i)]->activeSelf(), i == turn) << "variant " << i;
        EXPECT_EQ(b.spawnerPanel->activeInHierarchy(), turn == 0);
        EXPECT_EQ(b.bl2->activeInHierarchy(), turn == 1);
        EXPECT_EQ(b.bl3->activeInHierarchy(), turn == 2);
        EXPECT_EQ(HintOf(b.spawnerPanel), "Shoot the boss!");
        EXPECT_EQ(HintOf(b.bl2), "Shoot the bomb down to size!");
        EXPECT_EQ(HintOf(b.bl3), "Don't let the robot grow!");
        EXPECT_TRUE(b.arena->activeSelf());
        EXPECT_FALSE(game.gm->levelSlider->gameObject().activeSelf()) << "the boss decides the level";
        EXPECT_TRUE(b.streams[static_cast<std::size_t>(turn)]->started());

        if (turn == 0) {
            EXPECT_TRUE(b.spawnerBoss->started());
            EXPECT_FLOAT_EQ(b.spawnerBoss->spawnerSlider->maxValue, 40.0f);
            EXPECT_EQ(b.spawnerBoss->bombs.size(), 3u);
        } else if (turn == 1) {
            EXPECT_EQ(b.bossBomb->maxNo, 20);
            EXPECT_TRUE(b.bossBombSpawner->started());
            EXPECT_EQ(Weapon::ammo, 10) << "its first wave has paid";
            EXPECT_EQ(scene().FindAll<Bomb>().size(), 2u);
            // Its size bar follows it, and every growth step is heard.
            const Ref<AudioSource> growth =
                b.bossBomb->gameObject().FindChild("growthSound")->GetRef<AudioSource>();
            RunFor(2.1);
            EXPECT_NEAR(b.bl2->GetComponent<ScaleBar>()->bar->value(), b.bossBomb->transform().localScale.x,
                        1e-5f);
            EXPECT_GE(growth->timesPlayed(), 2);
        } else {
            // At level index 4 the robot takes 30 hits over a size range of 0.9, so one hit is
            // worth 0.9 / 30 = 0.03.
            EXPECT_NEAR(b.roboBoss->decreaser, 0.03f, 1e-6f);
            EXPECT_FLOAT_EQ(b.roboBoss->roboSlider->minValue, 0.5f);
            EXPECT_FLOAT_EQ(b.roboBoss->roboSlider->maxValue, 2.0f);
        }
        EXPECT_TRUE(BossTarget(scene()));
        RunFor(5.5);
        EXPECT_GE(scene().FindAll<Virus>().size(), 2u) << "the stream keeps coming";
    }
}

TEST_F(BossLevelsContentTest, TheShotsFindEveryBoss) {
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        UseBullet();
        const BossLevels b = Build(turn, true);
        // Half a second of play runs first, so the ray is aimed at where the boss has moved to,
        // not at the pose it was built with.
        RunFor(0.5);
        const GameObject* boss = turn == 0   ? &b.spawnerBoss->gameObject()
                                 : turn == 1 ? &b.bossBomb->gameObject()
                                             : &b.roboBoss->gameObject();
        const glm::vec3 from = layout::kCameraPosition;
        RayHit hit;
        // The ray goes from the camera to the boss's own position, through the ground, walls and
        // camera setup of the full field. Anything in the way would be reported first, and so
        // would a shape on another object, so the hit must name the boss object itself.
        ASSERT_TRUE(engine->physics().CastRay(from, glm::normalize(boss->transform().position() - from),
                                              100.0f, hit));
        EXPECT_EQ(hit.object, boss) << (hit.object ? hit.object->name : "(nothing)");
    }
}

TEST_F(BossLevelsContentTest, TheSpawnerBossDropsItsWaveIntoTheFieldAndThePilotTurnsToItsBomb) {
    UseBullet();
    const BossLevels b = Build(0, true);
    // This level's wave interval is 10 s and copies follow 0.5 s apart, so the three entries drop
    // at about 10, 10.5 and 11 s. By 11.5 s the wave is complete, and one object in the scene
    // carries a Bomb.
    RunFor(11.5);
    const std::vector<Bomb*> bombs = scene().FindAll<Bomb>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_GE(scene().FindAll<Virus>().size(), 2u);
    EXPECT_EQ(game.Played("MissileLaunch"), 1) << "the wave is heard";
    // At 16.5 s the next wave is still about 5 s away, since its interval starts again only after
    // the last copy. The count therefore stays at one and `bombs[0]` still points to the same live
    // bomb.
    RunFor(5.0);
    ASSERT_EQ(scene().FindAll<Bomb>().size(), 1u);
    EXPECT_LT(bombs[0]->timeT, 6);
    EXPECT_EQ(*BossTarget(scene()), bombs[0]->transform().position());
    for (const Virus* v : scene().FindAll<Virus>())
        EXPECT_LT(std::abs(v->transform().position().x), layout::kWallInnerX + 4.0f) << "inside the walls";
    (void)b;
}

TEST_F(BossLevelsContentTest, TheRobotWalksTurnsAndSwallowsTheStreamUntilAFullBarLoses) {
    UseBullet();
    const BossLevels b = Build(2, true);
    RoboBoss& robot = *b.roboBoss;
    const Ref<AudioSource> taunt = robot.gameObject().FindChild("lossSound")->GetRef<AudioSource>();
    bool turned = false;
    float largest = robot.transform().localScale.y;
    // The cap of 7200 frames keeps the test finite if the robot never wins. The loop normally ends
    // on the frame in which the level stops being active.
    for (int i = 0; i < 60 * 120 && game.gm->active; ++i) {
        Frames(1);
        // The facing is sampled on every frame, because the robot may have turned back again by
        // the time the loop ends.
        turned = turned || robot.multiplier < 0;
        largest = std::max(largest, robot.transform().localScale.y);
        ASSERT_LT(std::abs(robot.transform().position().x), layout::kWallInnerX) << "frame " << i;
    }
    EXPECT_TRUE(turned);
    // The size can pass the bar's maximum of 2: the swallow that fills the bar does not lose the
    // level, and the one after it still makes the robot grow.
    EXPECT_GT(largest, 2.0f);
    ASSERT_FALSE(game.gm->active);
    ASSERT_EQ(LevelsEnded(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "lost");
    Frames(2);
    EXPECT_EQ(taunt->timesPlayed(), 1);
}

}  // namespace
}  // namespace gf::test
