// The advertising front: one instance across loads, the game-over ad of every fourth game over, the
// placement groups, and rewards routed by the stored "RV" code when a video finishes.
#include <ostream>
#include <string>
#include <vector>

#include "core/SettingKeys.h"
#include "frontend/UIManager.h"
#include "level/GameManager.h"
#include "platform/LocalAdService.h"
#include "services/AdConfig.h"
#include "services/AdManager.h"
#include "support/AdsFixture.h"
#include "support/CaseNames.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

class AdManagerTest : public EngineTest {
protected:
    /// A fresh engine whose ad service follows `options`, with a menu scene (index 0) and a level scene
    /// (index 1: a game manager and a death screen with its reward panel), opened on the menu.
    void Use(const std::string& options) {
        ResetSharedValues();
        engine = MakeAdsEngine(options);
        engine->scenes().SetList({{"Menu", [](Scene&) {}}, {"FPS", [this](Scene& s) { BuildLevel(s); }}});
        engine->scenes().LoadNow(0);
    }
    void BuildLevel(Scene& s) {
        gm = s.CreateObject("gameManager").AddComponent<GameManager>().Self<GameManager>();
        ui = s.CreateObject("uIManager").AddComponent<UIManager>().Self<UIManager>();
        GameObject& panel = s.CreateObject("rewardPanel");
        panel.SetActive(false);
        ui->rewardPanel = panel.Self();
        gm->uIManager = ui;
    }
    /// The front, started.
    Ref<AdManager> Front() {
        Ref<AdManager> a;
        scene().Build(
            [&](Scene& s) { a = s.CreateObject("AdManager").AddComponent<AdManager>().Self<AdManager>(); });
        Frames(1);
        return a;
    }
    void OpenLevel() {
        engine->scenes().Load(1);
        Frames(2);
    }
    LocalAdService& Local() { return dynamic_cast<LocalAdService&>(engine->ads()); }
    Settings& store() { return engine->settings(); }
    /// Runs until the ad on screen is gone and its notice delivered (at most 10 s).
    void RunUntilAdEnds() {
        Frames(1);
        for (int i = 0; i < 600 && Local().showing(); ++i) Frames(1);
        Frames(1);
    }
    /// The report's ads, as "kind placement result".
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const AdRecord& r : engine->telemetry().ads)
            out.push_back(r.kind + " " + r.placement + " " + r.result);
        return out;
    }

    Ref<GameManager> gm;
    Ref<UIManager> ui;
};

TEST_F(AdManagerTest, FirstFrontStaysAcrossLoadsAndALaterCopyRemovesItself) {
    Use("");
    const Ref<AdManager> first = Front();
    EXPECT_EQ(AdManager::instance, first);
    EXPECT_TRUE(first->gameObject().keepAcrossLoads);
    const Ref<AdManager> second = Front();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::instance, first);
    OpenLevel();
    EXPECT_EQ(AdManager::instance, first);
    // The copy never listened: a finished ad is reported once.
    first->ShowRewardedVideo();
    RunUntilAdEnds();
    EXPECT_EQ(Shown(), std::vector<std::string>{"rewarded rewardedVideo finished"});
}

TEST_F(AdManagerTest, StartingInitialisesTheServiceWithTheBuildsIdentifiers) {
    Use("");
    Front();
    EXPECT_TRUE(Local().initialized());
    EXPECT_EQ(Local().gameId(), ad_config::kGameId);
    EXPECT_EQ(Local().testMode(), ad_config::kTestMode);
    EXPECT_TRUE(AdManager::instance->IsReady("rewardedVideo4"));
}

struct GameOverCase {
    const char* options;
    double waitBefore;  // seconds after the front starts, before the first game over
    std::vector<std::string> ads;
};

void PrintTo(const GameOverCase& c, std::ostream* os) {
    *os << c.options << " wait " << c.waitBefore;
}

class GameOverAdTest : public AdManagerTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverAdTest, OnlyEveryFourthGameOverShowsOne) {
    const GameOverCase& c = GetParam();
    Use(c.options);
    const Ref<AdManager> ads = Front();
    RunFor(c.waitBefore);
    for (int i = 1; i <= 3; ++i) ads->ShowVideoAd();
    Frames(2);
    EXPECT_FALSE(Local().showing());
    ads->ShowVideoAd();
    RunUntilAdEnds();
    for (int i = 5; i <= 8; ++i) ads->ShowVideoAd();
    RunUntilAdEnds();
    EXPECT_EQ(Shown(), c.ads);
}

const std::string kUnit = ad_config::kInterstitialUnitId;

INSTANTIATE_TEST_SUITE_P(
    Services, GameOverAdTest,
    ::testing::Values(
        // Loaded: the interstitial, and the next one is asked for at once.
        GameOverCase{
            "load=0.5", 0.6, {"game-over " + kUnit + " finished", "game-over " + kUnit + " finished"}},
        // Not loaded yet: a fresh one is asked for and "video" plays; the fresh one serves the 8th.
        GameOverCase{"load=2", 0.0, {"game-over video finished", "game-over " + kUnit + " finished"}},
        GameOverCase{"load=never", 0.0, {"game-over video finished", "game-over video2 finished"}},
        GameOverCase{"ready=video2,load=never", 0.0, {"game-over video2 finished"}},
        GameOverCase{"ready=none,load=never", 0.0, {}}),
    PrintedName());

TEST_F(AdManagerTest, AGameOverWithNothingReadyLoadsBothGameOverPlacements) {
    Use("ready=none,load=0.5");
    const Ref<AdManager> ads = Front();
    for (int i = 0; i < 4; ++i) ads->ShowVideoAd();
    Frames(1);
    EXPECT_FALSE(Local().showing());
    RunFor(0.6);
    EXPECT_TRUE(ads->IsReady("video"));
    EXPECT_TRUE(ads->IsReady("video2"));
    EXPECT_FALSE(ads->IsReady("video3"));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AdManagerTest, TheOpeningScreensVideosTryTheirGroupsInOrderOrLoadThem) {
    Use("ready=video4+video5+video7,load=0.5");
    const Ref<AdManager> ads = Front();
    ads->ShowVideo1();
    RunUntilAdEnds();
    ads->ShowVideo2();
    RunUntilAdEnds();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"video1 video4 finished", "video2 video7 finished"}));

    // With the whole group empty the four are loaded instead.
    Use("ready=none,load=0.5");
    const Ref<AdManager> fresh = Front();
    fresh->ShowVideo2();
    Frames(1);
    EXPECT_FALSE(Local().showing());
    RunFor(0.6);
    for (const char* p : {"video2", "video6", "video7", "video8"}) EXPECT_TRUE(fresh->IsReady(p)) << p;
    for (const char* p : {"video", "video3"}) EXPECT_FALSE(fresh->IsReady(p)) << p;
    fresh->RequestRewardedVideos();
    RunFor(0.6);
    EXPECT_TRUE(fresh->IsReady("rewardedVideo3"));
}

TEST_F(AdManagerTest, ShowVideoAdAllNeedsTheDefaultPlacement) {
    Use("ready=video3");
    const Ref<AdManager> ads = Front();
    ads->ShowVideoAdAll();
    Frames(1);
    EXPECT_FALSE(Local().showing());
    EXPECT_TRUE(engine->log().Contains("Interstitial ad not ready at the moment! Please try again later!"));

    Use("ready=video");
    Front()->ShowVideoAdAll();
    RunUntilAdEnds();
    EXPECT_EQ(Shown(), std::vector<std::string>{"all video finished"});
}

TEST_F(AdManagerTest, RewardedVideosTryTheFourPlacementsInOrder) {
    Use("ready=rewardedVideo3+rewardedVideo4");
    Front()->ShowRewardedVideo();
    RunUntilAdEnds();
    EXPECT_EQ(Shown(), std::vector<std::string>{"rewarded rewardedVideo3 finished"});
}

TEST_F(AdManagerTest, WithNoRewardedVideoReadyOnlyTheMessageIsLogged) {
    Use("ready=video,load=0.5");
    const Ref<AdManager> ads = Front();
    store().SetInt(keys::RV, 1);
    ads->ShowRewardedVideo();
    RunFor(1.0);
    EXPECT_TRUE(engine->log().Contains("Rewarded video is not ready at the moment! Please try again later!"));
    EXPECT_FALSE(Local().showing());
    EXPECT_FALSE(ads->IsReady("rewardedVideo"));  // nothing was loaded
    EXPECT_EQ(store().GetInt(keys::RV), 1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AdManagerTest, ASkippedCoinVideoKeepsTheCodeAndTheNextFinishedVideoPaysIt) {
    // No interstitial ever loads, so the game-over ad is a video of the ad service.
    Use("result=skipped,load=never");
    const Ref<AdManager> ads = Front();
    OpenLevel();
    ui->ShowRewardVideo();
    EXPECT_EQ(store().GetInt(keys::RV), 1);
    RunUntilAdEnds();
    EXPECT_FALSE(ui->rewardPanel->activeSelf());
    EXPECT_EQ(store().GetInt(keys::RV), 1);

    // The next video of any kind that runs to the end: here the game-over ad.
    Local().SetOptions(ParseLocalAdOptions("result=finished,load=never"));
    for (int i = 0; i < 4; ++i) ads->ShowVideoAd();
    RunUntilAdEnds();
    EXPECT_TRUE(ui->rewardPanel->activeSelf());
    EXPECT_EQ(store().GetInt(keys::RV), 0);
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"rewarded rewardedVideo skipped", "game-over video finished"}));
}

TEST_F(AdManagerTest, AFinishedSkipLevelVideoCompletesTheLevelAndClearsTheCode) {
    Use("");
    Front();
    OpenLevel();
    gm->SkipLevel();
    EXPECT_EQ(store().GetInt(keys::RV), 2);
    EXPECT_TRUE(gm->active);
    RunUntilAdEnds();
    EXPECT_FALSE(gm->active);
    EXPECT_EQ(store().GetInt(keys::RV), 0);
    ASSERT_EQ(engine->telemetry().levels.size(), 1u);
    EXPECT_EQ(engine->telemetry().levels[0].result, "won");
}

TEST_F(AdManagerTest, ACodeWhoseTargetIsAbsentStaysStoredUntilItIsPresent) {
    Use("");
    const Ref<AdManager> ads = Front();
    // On the menu: no death screen and no level.
    store().SetInt(keys::RV, 1);
    ads->ShowRewardedVideo();
    RunUntilAdEnds();
    EXPECT_EQ(store().GetInt(keys::RV), 1);
    EXPECT_TRUE(engine->log().Contains("Coin reward kept: no death screen in this scene"));

    store().SetInt(keys::RV, 2);
    ads->ShowRewardedVideo();
    RunUntilAdEnds();
    EXPECT_EQ(store().GetInt(keys::RV), 2);
    EXPECT_TRUE(engine->log().Contains("Level skip kept: no running level in this scene"));

    // A lost level is no running level either.
    OpenLevel();
    GameManager::currScore = 0;
    gm->GameOver();
    ads->ShowRewardedVideo();
    RunUntilAdEnds();
    EXPECT_EQ(store().GetInt(keys::RV), 2);

    // In a running level it is paid.
    OpenLevel();
    ads->ShowRewardedVideo();
    RunUntilAdEnds();
    EXPECT_FALSE(gm->active);
    EXPECT_EQ(store().GetInt(keys::RV), 0);
}

TEST_F(AdManagerTest, AFailedVideoWarnsAndKeepsTheCode) {
    Use("result=failed");
    Front();
    OpenLevel();
    ui->ShowRewardVideo();
    RunUntilAdEnds();
    EXPECT_TRUE(engine->log().Contains("The ad did not finish due to an error."));
    EXPECT_EQ(store().GetInt(keys::RV), 1);
    EXPECT_FALSE(ui->rewardPanel->activeSelf());
    EXPECT_EQ(Shown(), std::vector<std::string>{"rewarded rewardedVideo failed"});
}

TEST_F(AdManagerTest, ARewardedVideoWithNoCodeGivesNothing) {
    Use("");
    const Ref<AdManager> ads = Front();
    OpenLevel();
    ads->ShowRewardedVideo();  // the opening screen's button stores no code
    RunUntilAdEnds();
    EXPECT_FALSE(ui->rewardPanel->activeSelf());
    EXPECT_TRUE(gm->active);
    EXPECT_EQ(store().GetInt(keys::RV), 0);
}

}  // namespace
}  // namespace gf::test
