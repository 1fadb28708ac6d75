// Game manager display: the score and coin rule, the frame tick, the ammunition label and its low warning,
// and the buttons.
#include <ostream>

#include "level/GameSceneFixture.h"
#include "core/SettingKeys.h"
#include "support/CaseNames.h"

namespace gf::test {
namespace {

using GameManagerDisplayTest = GameSceneTest;

// One value feeds both labels, because the two shorten it differently: the score keeps three
// decimals after the switch to thousands, the coins keep two.
struct DisplayCase {
    int value;
    const char* score;
    const char* coins;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as DisplayCase.
void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << "Value" << c.value;
}

class NumberDisplayTest : public GameSceneTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(NumberDisplayTest, ScoreAndCoinLabelsSwitchToThousandsAbove10000) {
    GameScene g = BuildGame();
    Frames(1);
    GameManager::currScore = GetParam().value;
    // The flag is raised by hand along with the score, as game play does; the next frame takes it
    // down again.
    GameManager::addScore = true;
    store().SetInt(keys::TotallCoins, GetParam().value);
    // Reaches the first repeating call at 0.3 s, which is what writes the coin label.
    RunFor(0.3);
    EXPECT_EQ(g.gm->scoreText->text, GetParam().score);
    EXPECT_EQ(g.gm->coinText->text, GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberDisplayTest,
                         ::testing::Values(DisplayCase{0, "0", "0"}, DisplayCase{10000, "10000", "10000"},
                                           DisplayCase{10001, "10.001K", "10.00K"},
                                           DisplayCase{123456, "123.456K", "123.46K"}),
                         PrintedName());

TEST_F(GameManagerDisplayTest, SeveralRaisesInOneFrameGiveOneAddAndOnePairOfScoreSounds) {
    GameScene g = BuildGame();
    Frames(1);
    // The flag is a bool, so three raises before a frame collapse into one, while the score itself
    // adds up to 30.
    for (int i = 0; i < 3; ++i) {
        GameManager::currScore += 10;
        GameManager::addScore = true;
    }
    Frames(1);
    EXPECT_EQ(g.gm->scoreText->text, "30");
    EXPECT_FALSE(GameManager::addScore);
    // Extra frames would reveal a trigger or sound that repeats after the flag has been cleared.
    Frames(3);
    EXPECT_EQ(g.gm->scoreAnim->TriggerCount("Add"), 1);
    EXPECT_EQ(g.gm->cc->timesPlayed(), 1);
    EXPECT_EQ(g.gm->vD->timesPlayed(), 1);
}

TEST_F(GameManagerDisplayTest, ProgressBarFollowsTheLevelProgressOnlyAtTheRepeatingCall) {
    GameScene g = BuildGame();
    Frames(1);
    GameManager::sliderValue = 2.0f;
    // With the first frame this stops at about 0.27 s, just short of the repeating call at 0.3 s;
    // the next 0.05 s passes it.
    RunFor(0.25);
    EXPECT_FLOAT_EQ(g.gm->levelSlider->value(), 0.0f);
    RunFor(0.05);
    EXPECT_FLOAT_EQ(g.gm->levelSlider->value(), 2.0f);
    // A sum above the quota shows as a full bar.
    GameManager::sliderValue = 9.0f;
    // Passes the next repeating call at 1.3 s. The quota of level one is 5, so 9 is cut to 5.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(g.gm->levelSlider->value(), 5.0f);
}

TEST_F(GameManagerDisplayTest, LowAmmoWarningStartsAt20NotAt21AndOncePerLowPhase) {
    Weapon::ammo = 21;
    GameScene g = BuildGame();
    // Repeating calls at 0.3, 1.3, 2.3, ... s; each check lands half-way between two.
    RunFor(0.8);
    EXPECT_EQ(g.gm->ammoText->text, "21");
    EXPECT_FALSE(g.gm->lowAmmo->activeSelf());
    EXPECT_FALSE(g.gm->ammoAnimator->GetBool("Low"));

    Weapon::ammo = 20;
    // Now at 1.8 s. The call at 1.3 s saw 20 and showed the warning, so it is due to vanish at 3.3
    // s, between the checks at 2.8 s and 3.8 s.
    RunFor(1.0);
    EXPECT_TRUE(g.gm->lowAmmo->activeSelf());
    EXPECT_TRUE(g.gm->ammoAnimator->GetBool("Low"));
    RunFor(1.0);
    EXPECT_TRUE(g.gm->lowAmmo->activeSelf());
    RunFor(1.0);  // 2 s after it was shown
    EXPECT_FALSE(g.gm->lowAmmo->activeSelf());
    RunFor(1.0);  // still low: not shown again
    EXPECT_FALSE(g.gm->lowAmmo->activeSelf());
    EXPECT_TRUE(g.gm->ammoAnimator->GetBool("Low"));

    // One call with 21 ends the low phase, at 5.3 s. That rearms the warning, so the drop back to
    // 20 shows it again at 6.3 s.
    Weapon::ammo = 21;
    RunFor(1.0);
    EXPECT_FALSE(g.gm->ammoAnimator->GetBool("Low"));
    Weapon::ammo = 20;
    RunFor(1.0);
    EXPECT_TRUE(g.gm->lowAmmo->activeSelf());
}

TEST_F(GameManagerDisplayTest, InfiniteAmmoShowsNinesAndStartsNoWarning) {
    // 5 would start the warning if the ammunition were finite.
    Weapon::ammo = 5;
    GameScene g = BuildGame();
    g.gm->infiniteAmmo = true;
    RunFor(1.5);
    EXPECT_EQ(g.gm->ammoText->text, "99999");
    EXPECT_FALSE(g.gm->lowAmmo->activeSelf());
    EXPECT_FALSE(g.gm->ammoAnimator->GetBool("Low"));

    g.gm->infiniteAmmo = false;
    // The label shows a negative count without its sign.
    Weapon::ammo = -3;
    RunFor(1.0);
    EXPECT_EQ(g.gm->ammoText->text, "3");
}

// AmmoSetter writes the label at once, without waiting for a repeating call. Zero is still a
// playable count; the first negative one ends the game.
TEST_F(GameManagerDisplayTest, AmmoSetterShowsTheCountAndEndsTheGameBelowZero) {
    GameScene g = BuildGame();
    Frames(1);
    g.gm->AmmoSetter(7);
    EXPECT_EQ(g.gm->ammoText->text, "7");
    g.gm->AmmoSetter(0);
    EXPECT_EQ(g.gm->ammoText->text, "0");
    EXPECT_TRUE(g.gm->active);
    g.gm->AmmoSetter(-1);
    EXPECT_FALSE(g.gm->active);
    EXPECT_EQ(store().GetInt(keys::GamesPlayed), 1);
    // The call with -1 leaves the label alone, so it still shows the 0 from the call before.
    EXPECT_EQ(g.gm->ammoText->text, "0");
}

TEST_F(GameManagerDisplayTest, PauseResumeSkipAndSensitivityButtons) {
    GameScene g = BuildGame();
    Frames(1);
    g.gm->PauseGame();
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_TRUE(g.gm->pUIAnim->GetBool("Pause"));
    // Thirty frames would be half a second of game time, enough for the repeating call at 0.3 s.
    // With the time scale at 0 the clock stands still, so the coin label stays empty.
    const double clock = engine->time().clock;
    Frames(30);
    EXPECT_DOUBLE_EQ(engine->time().clock, clock);
    EXPECT_EQ(g.gm->coinText->text, "");
    g.gm->ResumeGame();
    EXPECT_FALSE(g.gm->pUIAnim->GetBool("Pause"));
    EXPECT_EQ(engine->time().timeScale, 1.0f);

    g.gm->SkipLevel();
    // The request is stored even when no video can be shown.
    EXPECT_EQ(store().GetInt(keys::RV), 2);
    // No video was ready: the level runs on.
    EXPECT_TRUE(g.gm->active);

    g.gm->sensiSlider->SetValue(8.25f);
    g.gm->SaveSliderValue();
    EXPECT_FLOAT_EQ(store().GetFloat(keys::Sensitivity, 0.0f), 8.25f);
    // The aiming keeps its speed until the next scene start.
    EXPECT_FLOAT_EQ(g.gtc->cameraSpeed, 5.0f);
}

}  // namespace
}  // namespace gf::test
