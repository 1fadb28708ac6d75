// The level-complete card: the coins won count up to the amount paid and land on it, and the caption tells
// the level just won from the one coming next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "level/GameManager.h"
#include "core/SettingKeys.h"
#include "platform/ParticleEffect.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "views/FinishCardView.h"

namespace gf::test {
namespace {

TEST(FinishCardCountTest, TheCountStartsAtZeroOnlyRisesAndLandsOnTheTarget) {
    for (const long long target : {1LL, 100LL, 499LL, 4999LL}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(FinishCardView::CountAt(target, 0.0f, 0.9f), 0);
        long long last = 0;
        for (float t = 0.0f; t < 0.9f; t += 1.0f / 60.0f) {
            const long long now = FinishCardView::CountAt(target, t, 0.9f);
            EXPECT_GE(now, last);
            EXPECT_LE(now, target);
            last = now;
        }
        EXPECT_EQ(FinishCardView::CountAt(target, 0.9f, 0.9f), target);
        EXPECT_EQ(FinishCardView::CountAt(target, 5.0f, 0.9f), target);
    }
    // No length: straight to the amount.
    EXPECT_EQ(FinishCardView::CountAt(250, 0.0f, 0.0f), 250);
}

class FinishCardTest : public GameScenesTest {};

TEST_F(FinishCardTest, TheCoinsCountUpAndTheCaptionSaysWhatComesNext) {
    Open("FPS");
    GameManager* gm = FindComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    Frames(2);
    const int before = engine->settings().GetInt(keys::TotallCoins, 0);
    gm->LevelComplete();
    const Label* caption = Named("finishLevelCaption")->GetComponent<Label>();
    RunFor(0.5);
    EXPECT_EQ(gm->finishLevelText->text, "Level 1");
    EXPECT_EQ(caption->text, "CLEARED");
    RunFor(2.0);
    EXPECT_EQ(gm->finishLevelText->text, "Level 2");
    EXPECT_EQ(caption->text, "NEXT UP");
    // The coins are paid at 3 s; the card counts to them over the next second.
    std::vector<long long> seen;
    while (engine->time().clock < 4.6) {
        Frames(1);
        seen.push_back(std::stoll(gm->finishCoinText->text));
    }
    const long long won = engine->settings().GetInt(keys::TotallCoins, 0) - before;
    ASSERT_GE(won, 100);
    EXPECT_EQ(seen.back(), won);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // It counted rather than jumped: several amounts in between.
    std::vector<long long> distinct = seen;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_GE(distinct.size(), 8u);
    EXPECT_TRUE(Named("finishCoinShower")->GetComponent<ParticleEffect>()->playing());
}

}  // namespace
}  // namespace gf::test
