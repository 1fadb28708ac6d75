// Opening screen: tallies and percentages of the three video buttons, their readiness, the real-time clock
// and the way on to the menu, on the scene the game opens with and the local ad service.
#include <functional>
#include <memory>
#include <string>

#include "content/scenes/MenuScene.h"
#include "content/scenes/OpeningScene.h"
#include "core/SettingKeys.h"
#include "frontend/StartUPManager.h"
#include "platform/AdServices.h"
#include "platform/Ui.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Runs the real opening scene against the local ad service and reads its labels and buttons by
// object name. The constructor replaces the base fixture's engine through UseAds, since the ad
// behaviour is fixed in the engine's configuration. A test that wants other behaviour calls UseAds
// again, and Open must follow it, because the manager pointer belongs to the scene of the engine
// just replaced. Open loads the scene, and the first frame after it completes the set-up. Tests
// then press through the manager or the buttons and step frames at 60 a second.
class OpeningTest : public EngineTest {
protected:
    OpeningTest() { UseAds("ready=none,load=0.5"); }
    ~OpeningTest() override {
        // The shared instances point into this engine's scene.
        engine->scene().Clear();
        ResetSharedValues();
    }

    /// A fresh engine whose local ad service behaves as `ads` says (see LocalAdOptions.h).
    void UseAds(const std::string& ads) {
        // The old scene is emptied while its engine still exists and before the shared values are
        // reset. The new engine is constructed before the assignment below destroys the old one,
        // so nothing shared may still point into the old scene by then.
        engine->scene().Clear();
        ResetSharedValues();
        EngineConfig config;
        config.seed = 1234;
        config.headless = true;
        config.echoLog = false;
        config.ads = ads;
        engine = std::make_unique<Engine>(config, EngineBackends{});
        engine->renderEnabled = false;
        // The order counts: Open loads index 0, which must be the opening scene.
        engine->scenes().SetList({{"Opening", BuildOpening}, {"Menu", BuildMenu}});
    }
    void Open() {
        engine->scenes().LoadNow(0);
        manager = scene().FindFirst<StartUPManager>();
        ASSERT_NE(manager, nullptr);
    }

    // A missing object or label yields a telling text instead of a null access, so the comparison
    // fails with the name in its message.
    std::string Text(const std::string& name) const {
        const GameObject* o = engine->scene().Find(name);
        const Label* label = o ? o->GetComponentInChildren<Label>() : nullptr;
        return label ? label->text : "(no label " + name + ")";
    }
    Button& ButtonNamed(const std::string& name) const {
        GameObject* o = engine->scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Button>();
    }
    VideoAdService& service() { return engine->ads().video(); }

    StartUPManager* manager = nullptr;
};

TEST_F(OpeningTest, AFreshScreenShowsEmptyTalliesAndKeepsItsPercentTexts) {
    Open();
    Frames(1);
    EXPECT_EQ(Text("video1Stats"), "0/50");
    EXPECT_EQ(Text("video2Stats"), "0/50");
    EXPECT_EQ(Text("rewardVStats"), "0/20");
    EXPECT_EQ(Text("video1Per"), "Video 1 - 0.0%");
    EXPECT_EQ(Text("rewardedVPer"), "ReawardedVideo - 0.0%");
    EXPECT_EQ(Text("timeElapsed"), "Time 0");
}

TEST_F(OpeningTest, SetUpWritesTheTargetInGeneralFormAndPressesWithoutDecimals) {
    Open();
    // Set between loading and the first frame, because the set-up that writes the initial tallies
    // runs in that frame. Later on, only a press would show the new target.
    manager->targetV = 12.5f;
    Frames(1);
    EXPECT_EQ(Text("video1Stats"), "0/12.5");
    manager->WatchV1();
    // The tally rounds 12.5 to 13 for display, but the percentage uses the exact target: 1 / 12.5
    // is 8.0%, while 1 / 13 would read 7.7%.
    EXPECT_EQ(Text("video1Stats"), "1/13");
    EXPECT_EQ(Text("video1Per"), "Video 1 - 8.0%");
}

// One row for each video button: how to press it, which labels it writes and what they must read.
// The press is a function so that one loop can drive three different methods.
struct Tally {
    const char* name;
    std::function<void(StartUPManager&)> press;
    const char* stats;
    const char* percent;
    int target;
    const char* atTarget;  // percentage text at the target
    const char* past;      // one press past it
};

TEST_F(OpeningTest, EachPressCountsTowardsItsTargetAndMayPassIt) {
    // Loads never fill: no ad is ever shown, the presses still count.
    UseAds("ready=none,load=never");
    Open();
    Frames(1);
    // One press past the target must not be capped: 51 of 50 reads 102.0% and 21 of 20 reads
    // 105.0%.
    const Tally tallies[] = {
        {"video 1", [](StartUPManager& m) { m.WatchV1(); }, "video1Stats", "video1Per", 50,
         "Video 1 - 100.0%", "Video 1 - 102.0%"},
        {"video 2", [](StartUPManager& m) { m.WatchV2(); }, "video2Stats", "video2Per", 50,
         "Video 2 - 100.0%", "Video 2 - 102.0%"},
        {"rewarded", [](StartUPManager& m) { m.WatchRV(); }, "rewardVStats", "rewardedVPer", 20,
         "ReawardedVideo - 100.0%", "ReawardedVideo - 105.0%"},
    };
    for (const Tally& t : tallies) {
        SCOPED_TRACE(t.name);
        const std::string target = std::to_string(t.target);
        t.press(*manager);
        EXPECT_EQ(Text(t.stats), "1/" + target);
        // Starts at 1 because one press has already been counted, so the tally lands exactly on
        // the target.
        for (int i = 1; i < t.target; ++i) t.press(*manager);
        EXPECT_EQ(Text(t.stats), target + "/" + target);
        EXPECT_EQ(Text(t.percent), t.atTarget);
        t.press(*manager);
        EXPECT_EQ(Text(t.stats), std::to_string(t.target + 1) + "/" + target);
        EXPECT_EQ(Text(t.percent), t.past);
    }
    // Each button keeps its own count.
    EXPECT_EQ(manager->watchedV1, 51);
    EXPECT_EQ(manager->watchedV2, 51);
    EXPECT_EQ(manager->watchedRV, 21);
    // The first button's text is read again after the other two were pressed, to show that they
    // did not overwrite it.
    EXPECT_EQ(Text("video1Per"), "Video 1 - 102.0%");
}

TEST_F(OpeningTest, OnePressOfFiftyReadsTwoPercent) {
    UseAds("ready=none,load=never");
    Open();
    Frames(1);
    manager->WatchV2();
    EXPECT_EQ(Text("video2Per"), "Video 2 - 2.0%");
    EXPECT_EQ(Text("video1Per"), "Video 1 - 0.0%");
}

TEST_F(OpeningTest, AButtonIsUsableExactlyWhileAPlacementOfItsGroupIsReady) {
    struct Case {
        const char* button;
        const char* placement;  // a member of the button's group, loaded by the test
    };
    const Case cases[] = {{"v1", "video5"}, {"v2", "video7"}, {"rV", "rewardedVideo3"}};
    const char* const buttons[] = {"v1", "v2", "rV"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new engine for each case, so that a placement loaded for the previous button is no
        // longer ready.
        UseAds("ready=none,load=0.5");
        Open();
        Frames(3);
        for (const char* b : buttons) EXPECT_FALSE(ButtonNamed(b).interactable) << b;

        service().Load(c.placement);
        int frames = 0;
        // The load takes half a second, about 30 frames. The limit of 120 turns a load that never
        // completes into a failed assertion instead of an endless loop.
        while (!service().IsReady(c.placement) && frames < 120) {
            // Not yet ready after this frame: the button stayed off through it.
            EXPECT_FALSE(ButtonNamed(c.button).interactable) << "frame " << frames;
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(service().IsReady(c.placement));
        EXPECT_GT(frames, 10);  // the load took its half second
        // The frame in which it turned ready already shows the button usable.
        EXPECT_TRUE(ButtonNamed(c.button).interactable);
        // Readiness in one group must not leak into the others: loading video5 enables v1 and
        // leaves v2 and rV off.
        for (const char* b : buttons) {
            if (std::string(b) == c.button) continue;
            EXPECT_FALSE(ButtonNamed(b).interactable) << b;
        }
    }
}

TEST_F(OpeningTest, WithEveryPlacementReadyEachButtonShowsItsKindOfVideo) {
    UseAds("ready=all,show=0.1");
    struct Case {
        const char* button;
        const char* stats;
        const char* expect;
        const char* kind;  // as the advertising front records it
    };
    const Case cases[] = {{"v1", "video1Stats", "1/50", "video1"},
                          {"v2", "video2Stats", "1/50", "video2"},
                          {"rV", "rewardVStats", "1/20", "rewarded"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UseAds("ready=all,show=0.1");
        Open();
        Frames(1);
        ASSERT_TRUE(ButtonNamed(c.button).interactable);
        // Clicking the button itself, not calling the manager, also tests how the scene connects
        // the two.
        ButtonNamed(c.button).Click();
        EXPECT_EQ(Text(c.stats), c.expect);
        // One second is ample for a video set to last 0.1 seconds, so its result has been recorded
        // by the time it is read.
        Frames(60);
        const auto& ads = engine->telemetry().ads;
        ASSERT_EQ(ads.size(), 1u);
        EXPECT_EQ(ads[0].kind, c.kind);
        EXPECT_EQ(ads[0].result, "finished");
    }
}

TEST_F(OpeningTest, ARewardedVideoFromHereStoresNoRewardCode) {
    UseAds("ready=all,show=0.1");
    Open();
    Frames(1);
    manager->WatchRV();
    Frames(60);
    ASSERT_EQ(engine->telemetry().ads.size(), 1u);
    // The default of -1 comes back only if the key was not stored, so this shows that watching
    // from this screen leaves no code behind.
    EXPECT_EQ(engine->settings().GetInt(keys::RV, -1), -1);
}

TEST_F(OpeningTest, TheClockRunsInRealTimeWhileGameTimeStands) {
    Open();
    Frames(1);
    engine->time().timeScale = 0.0f;
    const double gameClock = engine->time().clock;
    Frames(119);  // two seconds of real time in all
    EXPECT_EQ(Text("timeElapsed"), "Time 2");
    EXPECT_NEAR(manager->timeE, 2.0f, 1e-3f);
    // Compared without a tolerance: at scale 0 the game clock must not move at all.
    EXPECT_EQ(engine->time().clock, gameClock);
}

TEST_F(OpeningTest, PlayGoesOnToTheMainMenu) {
    Open();
    Frames(1);
    ButtonNamed("playButton").Click();
    RunFor(0.1);
    EXPECT_TRUE(engine->scene().Find("loadingScreen")->activeSelf());
    // Waits at most three seconds, which leaves room for the loader's half-second pause and the
    // load itself, and stops as soon as the menu is active.
    for (int i = 0; i < 180 && engine->scenes().activeName() != "Menu"; ++i) Frames(1);
    EXPECT_EQ(engine->scenes().activeName(), "Menu");
}

}  // namespace
}  // namespace gf::test
