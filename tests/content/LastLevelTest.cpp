// The last level the game plays, driven to its end in the real game scene: it can be won, its numbers stay
// exact, and winning it keeps the stored level where it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "content/ContentFixture.h"
#include "content/tuning/LevelLimit.h"
#include "content/tuning/Tuning.h"
#include "core/SettingKeys.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "level/LevelSpawner.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "weapons/Weapon.h"

namespace gf::test {
namespace {

class LastLevelTest : public GameScenesTest {
protected:
    Settings& store() { return engine->settings(); }
};

// Every germ is shot down through its own hit path as soon as it has started, at a damage bought high
// enough to fell the biggest in one hit, and every bomb is shot until it is defused; balloons and pickups
// are left alone, so nothing but the germs pays. The release pace is the level's own: the quota alone
// takes over two hours of game time.
TEST_F(LastLevelTest, TheLastLevelCanBeWonWithExactNumbersAndIsPlayedAgain) {
    const std::int32_t last = tuning::MaxLevelNo();
    const std::int64_t factor = std::int64_t{last} + 1;
    const std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
    // The score a series may carry in and still count exactly here.
    const std::int64_t carried = int32Max - tuning::LevelTotalBound(last);
    store().SetInt(keys::LevelNo, last);
    store().SetInt(keys::CurrScore, static_cast<std::int32_t>(carried));
    store().SetInt(keys::GunDamage(0),
                   static_cast<std::int32_t>(tuning::kVirusKinds[tuning::kBig].maxNumber * factor));
    Open("FPS");
    GameManager* gm = FindComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    const Ref<GameManager> level = gm->Self<GameManager>();
    Frames(1);
    const std::int64_t startAmmo = Weapon::ammo;
    EXPECT_EQ(startAmmo, tuning::StartAmmo(last));
    const int quota = gm->levelSpawner->maxNoOfBalls;
    EXPECT_GE(quota, (last - 5) / 2);

    std::int64_t score = 0, coins = 0, felled = 0, released = 0;
    bool numbersExact = true;
    // Generous: the releases need quota x 2.5 s, and the live cap holds some back.
    const double giveUp = engine->time().clock + quota * 6.0;
    while (level && level->active && engine->time().clock < giveUp) {
        Frames(1);
        for (Virus* v : scene().FindAll<Virus>()) {
            if (!v->started() || v->called || v->gameObject().removing()) continue;
            if (!v->isChild) {
                ++released;
                // A released germ's number is its draw times the level, exactly.
                numbersExact = numbersExact && v->startNumber % factor == 0 &&
                               v->startNumber / factor >= v->minNumber &&
                               v->startNumber / factor < v->maxNumber;
            }
            score += v->startNumber;
            coins += v->coin;
            ++felled;
            v->Hitted();
            EXPECT_TRUE(v->called) << "one hit fells any germ at this damage";
        }
        for (Bomb* b : scene().FindAll<Bomb>())
            if (!b->gameObject().removing()) b->Hitted();
    }
    ASSERT_TRUE(level) << "the scene went away before the level ended";
    ASSERT_FALSE(level->active) << "not over after " << released << " of " << quota << " releases";
    ASSERT_EQ(engine->telemetry().levels.size(), 1u);
    EXPECT_EQ(engine->telemetry().levels[0].result, "won");
    EXPECT_TRUE(numbersExact);
    EXPECT_EQ(released, quota);
    EXPECT_GT(felled, quota);

    // Exact, not saturated: everything the germs were worth, on top of what was carried in.
    EXPECT_LT(carried + score, int32Max);
    EXPECT_EQ(GameManager::currScore, carried + score);
    EXPECT_EQ(Weapon::ammo, startAmmo + score) << "every germ that ends gives its number as ammunition";
    EXPECT_EQ(store().GetInt(keys::CurrScore), carried + score);
    EXPECT_EQ(store().GetInt(keys::HighScore), carried + score);

    RunFor(3.0);  // the level-complete sequence has stored the level and paid the prize
    EXPECT_EQ(store().GetInt(keys::LevelNo), last) << "the last level comes round again, never one back";
    EXPECT_GE(level->tempCoin, 1000);
    EXPECT_EQ(store().GetInt(keys::TotallCoins), coins + level->tempCoin);

    RunFor(5.5);  // the next attempt is the same level, with nothing to warn about
    const GameManager* next = FindComponent<GameManager>();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(level);
    EXPECT_EQ(next->levelNoText->text, "Level " + std::to_string(factor));
    EXPECT_TRUE(
        engine->log().Contains("Level " + std::to_string(factor) + " is the last level; it is played again"));
}

}  // namespace
}  // namespace gf::test
