// The local test ad service: its --ads text, loads that fill after a delay, the test ad card, and notices
// that arrive between frames.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/LocalAdOptions.h"
#include "platform/LocalAdService.h"
#include "platform/Presentation.h"
#include "platform/RenderBackend.h"
#include "platform/UiSystem.h"
#include "support/AdsFixture.h"
#include "support/CaseNames.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// One --ads text with the options expected from it. load and show are in seconds, and errors is
// the number of parts reported as unreadable.
struct OptionsCase {
    const char* text;
    bool allReady;
    // Filled only when single placements are named. For "ready=none" the list is empty and
    // allReady is false, which sets it apart from the default.
    std::vector<std::string> ready;
    AdResult result;
    double load, show;
    std::size_t errors;
};

// GoogleTest finds this by argument type and prints the case with it; an empty text gets words of
// its own, so the case can be recognised.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << "Ads " << (*c.text ? c.text : "none given");
}

class AdOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

// Every field is compared for each text, so a case about one setting also checks that the others
// kept their defaults.
TEST_P(AdOptionsTest, ReadsEachSettingAndKeepsDefaultsForWhatItCannotRead) {
    const OptionsCase& c = GetParam();
    std::vector<std::string> errors;
    const LocalAdOptions options = ParseLocalAdOptions(c.text, &errors);
    EXPECT_EQ(options.allReady, c.allReady);
    EXPECT_EQ(options.ready, c.ready);
    EXPECT_EQ(options.result, c.result);
    EXPECT_DOUBLE_EQ(options.loadSeconds, c.load);
    EXPECT_DOUBLE_EQ(options.showSeconds, c.show);
    // Only the number is checked here; the wording of a message is checked through the engine's
    // log in the next fixture.
    EXPECT_EQ(errors.size(), c.errors);
}

// "load=never" is stored as -1, yet "load=-1" is refused as text. The last case has seven bad
// parts: ready, result, load, both shows, colour and junk. The empty parts after the final commas
// are not counted.
INSTANTIATE_TEST_SUITE_P(
    Texts, AdOptionsTest,
    ::testing::Values(OptionsCase{"", true, {}, AdResult::Finished, 0.5, 3.0, 0},
                      OptionsCase{"ready=all,result=finished", true, {}, AdResult::Finished, 0.5, 3.0, 0},
                      OptionsCase{"ready=none", false, {}, AdResult::Finished, 0.5, 3.0, 0},
                      OptionsCase{" ready = video+rewardedVideo2 , result=skipped",
                                  false,
                                  {"video", "rewardedVideo2"},
                                  AdResult::Skipped,
                                  0.5,
                                  3.0,
                                  0},
                      OptionsCase{
                          "result=failed,load=never,show=0.25", true, {}, AdResult::Failed, -1.0, 0.25, 0},
                      OptionsCase{"load=2", true, {}, AdResult::Finished, 2.0, 3.0, 0},
                      // Each unreadable part is reported and changes nothing.
                      OptionsCase{"ready=,result=maybe,load=-1,show=x,show=1e9,colour=red,junk,,",
                                  true,
                                  {},
                                  AdResult::Finished,
                                  0.5,
                                  3.0,
                                  7}),
    PrintedName());

class LocalAdServiceTest : public EngineTest {
protected:
    ~LocalAdServiceTest() override {
        // The listener is a member of this class and is destroyed before the base's engine, so the
        // service must let go of it here. A test may have reset the engine itself, hence the
        // check.
        if (engine) engine->ads().video().RemoveListener(listener);
    }
    // Replaces the whole engine, so objects and ads of the one before must not be used afterwards.
    // The listener is the same one and keeps the notices it already has.
    void Use(const std::string& options) {
        engine = MakeAdsEngine(options);
        engine->ads().video().AddListener(listener);
    }
    // Looked up at each call, so it follows the engine when Use puts in a new one.
    VideoAdService& video() { return engine->ads().video(); }

    RecordingAdListener listener;
};

TEST_F(LocalAdServiceTest, UnreadableOptionsAreLoggedAndTheRestApplies) {
    Use("ready=none,result=sometimes");
    EXPECT_TRUE(engine->log().Contains(
        "Ad service: ignoring 'result=sometimes': expected finished, skipped or failed"));
    // By default every placement is ready, so this shows that "ready=none" was applied although
    // the part after it was refused.
    EXPECT_FALSE(video().IsReady("video"));
}

TEST_F(LocalAdServiceTest, ReadyPlacementsFollowTheOptionsAndALoadFillsAfterItsDelay) {
    Use("ready=video2,load=0.5");
    EXPECT_TRUE(video().IsReady("video2"));
    EXPECT_FALSE(video().IsReady("video"));
    EXPECT_FALSE(video().IsReady());  // the default placement is "video"
    video().Load("video");
    EXPECT_FALSE(video().IsReady("video"));
    // 0.45 s is just short of the 0.5 s delay; the 0.1 s added below takes it to 0.55 s, just past
    // it.
    RunForReal(0.45);
    EXPECT_FALSE(video().IsReady("video"));
    EXPECT_TRUE(listener.notices.empty());
    RunForReal(0.1);
    EXPECT_TRUE(video().IsReady("video"));
    EXPECT_TRUE(video().IsReady());
    // More frames, to show that the ready notice is given once and not at each poll.
    Frames(5);
    EXPECT_EQ(listener.notices, std::vector<std::string>{"ready video"});
    // Loading a ready placement changes nothing.
    video().Load("video");
    // 40 frames last about 0.67 s, longer than the 0.5 s delay, so a second load would have given
    // its notice by now.
    Frames(40);
    EXPECT_EQ(listener.Count("ready video"), 1);
}

TEST_F(LocalAdServiceTest, WithLoadsNeverFillingNothingBecomesReady) {
    Use("ready=none,load=never");
    video().Load("rewardedVideo");
    // Ten times the default delay of 0.5 s.
    RunForReal(5.0);
    EXPECT_FALSE(video().IsReady("rewardedVideo"));
    EXPECT_TRUE(listener.notices.empty());
}

struct ShowCase {
    const char* options;
    const char* placement;
    // The countdown's text on the card's first frame. Rewarded placements speak of a reward, the
    // others of the ad's end.
    const char* countdown;
    bool skippable;
    // The last word of the finish notice, as set by the result option.
    const char* finish;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << (*c.options ? c.options : "default") << " " << c.placement;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from LocalAdServiceTest.
class ShownAdTest : public LocalAdServiceTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShownAdTest, CoversTheScreenThenFinishesBetweenFrames) {
    const ShowCase& c = GetParam();
    Use(c.options);
    video().Show(c.placement);
    // Nothing is told inside the call, and the card comes up at the next poll.
    EXPECT_TRUE(listener.notices.empty());
    EXPECT_EQ(TestAdOnScreen(*engine), nullptr);
    Frames(1);
    GameObject* card = TestAdOnScreen(*engine);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->keepAcrossLoads);
    EXPECT_EQ(TestAdText(*engine, "testAdCard/testAdTitle"), "TEST AD");
    EXPECT_EQ(TestAdText(*engine, "testAdCard/testAdCountdown"), c.countdown);
    EXPECT_EQ(listener.notices, std::vector<std::string>{std::string("start ") + c.placement});
    GameObject* skip = card->FindChild("testAdCard/testAdSkip");
    // A rewarded video has no skip control at all, rather than a hidden one.
    EXPECT_EQ(skip != nullptr, c.skippable);

    // The ad runs in real time: a paused game does not hold it.
    engine->time().timeScale = 0.0f;
    // 175 frames and the one before make about 2.93 s, just under the 3 s an ad lasts; the ten
    // frames run further down take it past the end.
    for (int i = 0; i < 60 * 3 - 5; ++i) engine->RunFrame();
    EXPECT_NE(TestAdOnScreen(*engine), nullptr);
    if (skip) {
        // By now the control's own delay has passed, so it must be showing and not merely exist.
        EXPECT_TRUE(skip->activeSelf());
    }
    const std::string finish = std::string("finish ") + c.placement + " " + c.finish;
    EXPECT_EQ(listener.Count(finish), 0);
    for (int i = 0; i < 10; ++i) engine->RunFrame();
    EXPECT_EQ(TestAdOnScreen(*engine), nullptr);
    EXPECT_EQ(listener.Count(finish), 1);
    // Besides: the start, and the ready notice of the placement's next ad.
    EXPECT_EQ(listener.notices.size(), 3u);
}

// The result option decides the outcome when the time runs out, so even a rewarded video, which
// offers no skip, can be reported as skipped.
INSTANTIATE_TEST_SUITE_P(
    Placements, ShownAdTest,
    ::testing::Values(ShowCase{"", "video", "Ad ends in 3", true, "finished"},
                      ShowCase{"", "rewardedVideo3", "Reward in 3", false, "finished"},
                      ShowCase{"result=skipped", "video5", "Ad ends in 3", true, "skipped"},
                      ShowCase{"result=skipped", "rewardedVideo", "Reward in 3", false, "skipped"}),
    PrintedName());

// Each kind of ad names itself in a few words that sit inside the white card (never over the dark backdrop)
// and never shows an identifier.
TEST_F(LocalAdServiceTest, EveryTextOfTheCardFitsInsideItAndNoIdIsShown) {
    const std::string unit = "ca-app-pub-0000000000000000/0000000000";
    struct Case {
        const char* name;
        std::function<void()> show;
        const char* kind;
    };
    // Kept outside the lambda so that the handle is still there while the card is examined.
    std::unique_ptr<InterstitialAd> interstitial;
    const Case cases[] = {
        {"video", [&] { video().Show("video7"); }, "Video"},
        {"rewarded", [&] { video().Show("rewardedVideo4"); }, "Rewarded video"},
        {"interstitial",
         [&] {
             // Reads engine when the case runs, not when the table is built, so it uses the one
             // that Use has just made.
             interstitial = engine->ads().interstitials().CreateInterstitial(unit);
             interstitial->LoadAd(AdRequest{});
             // Longer than the default load delay of 0.5 s; an interstitial that is not loaded
             // would show nothing.
             RunForReal(0.6);
             interstitial->Show();
         },
         "Interstitial"},
    };
    // A wide screen and a tall, narrow one: the texts have to fit at both scales.
    for (const glm::vec2 screen : {glm::vec2{1280.0f, 720.0f}, glm::vec2{390.0f, 844.0f}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(screen.x)));
            Use("");
            c.show();
            Frames(1);
            ASSERT_NE(TestAdOnScreen(*engine), nullptr);
            RunForReal(1.2);  // the skip control is up too
            EXPECT_EQ(TestAdText(*engine, "testAdCard/testAdPlacement"), c.kind);
            UiSystem& system = engine->presentation().ui();
            // Lays the nodes out for the screen under test; the rectangles read below depend on
            // it.
            system.Layout(screen);
            Rect card;
            for (const UiSystem::Node& n : system.nodes())
                if (n.object->name == "testAdCard") card = n.rect;
            ASSERT_GT(card.size().x, 0.0f);
            int texts = 0;
            for (const UiSystem::Node& n : system.nodes()) {
                // Nodes without a label have no text to measure, and testAd itself is left out
                // because only texts on the card are held to its edges.
                if (!n.parts || !n.parts->label || n.object->name == "testAd") continue;
                const Label& label = *n.parts->label;
                EXPECT_EQ(label.text.find("ca-app"), std::string::npos) << label.text;
                EXPECT_EQ(label.text.find("rewardedVideo"), std::string::npos) << label.text;
                // The drawn width counts, not the node's, since a text can be wider than its box.
                // The font size is scaled to match the units of the laid-out rectangles.
                const float width =
                    engine->renderer().TextWidth(label.text, label.fontSize * system.scale(), label.bold);
                const float centre = n.rect.center().x;
                EXPECT_GE(centre - 0.5f * width, card.min.x) << label.text;
                EXPECT_LE(centre + 0.5f * width, card.max.x) << label.text;
                // Up and down, the node's box is compared instead, with half a unit allowed for
                // rounding.
                EXPECT_GE(n.rect.min.y, card.min.y - 0.5f) << label.text;
                EXPECT_LE(n.rect.max.y, card.max.y + 0.5f) << label.text;
                ++texts;
            }
            // Without a least number of texts, a card with no labels would pass the loop above
            // unchecked.
            EXPECT_GE(texts, 3);
            interstitial.reset();
            RunForReal(3.5);
        }
    }
}

TEST_F(LocalAdServiceTest, TheSkipControlComesAfterASecondAndEndsTheVideoAsSkipped) {
    // Ten seconds, so the video cannot end by itself during the test and the finish can only come
    // from the skip.
    Use("show=10");
    video().Show("video");
    Frames(1);
    GameObject* skip = TestAdOnScreen(*engine)->FindChild("testAdCard/testAdSkip");
    ASSERT_NE(skip, nullptr);
    // The control is built with the card but stays inactive until kSkipAfter has passed.
    EXPECT_FALSE(skip->activeSelf());
    RunForReal(LocalAdService::kSkipAfter + 0.05);
    ASSERT_TRUE(skip->activeSelf());
    skip->GetComponent<Button>()->Click();
    // The click itself reports nothing; the notice and the card's removal come with the next
    // frame.
    EXPECT_EQ(listener.Count("finish video skipped"), 0);
    Frames(1);
    EXPECT_EQ(listener.Count("finish video skipped"), 1);
    EXPECT_EQ(TestAdOnScreen(*engine), nullptr);
}

class Waiter : public Component {
public:
    bool done = false;
    Sequence WaitASecond() {
        // Waits in game time, so done tells whether the game moved on behind the ad.
        co_await Wait{1.0};
        done = true;
    }
};

// A level waits behind a shown ad, as on a phone: a bomb's countdown or a virus's fall cannot end it unseen,
// and its sounds are not heard over the ad.
TEST_F(LocalAdServiceTest, NoGameTimePassesWhileAnAdCoversTheScreen) {
    Use("show=2");
    auto& waiter = Make().AddComponent<Waiter>();
    waiter.Begin(waiter.WaitASecond());
    video().Show("video");
    // Read before the first frame after Show, so the comparison below also covers the frame in
    // which the card comes up.
    const double clock = engine->time().clock;
    // Longer than the waiter's second and shorter than the ad's two: if game time ran on, done
    // would be true by now.
    RunForReal(1.5);
    ASSERT_NE(TestAdOnScreen(*engine), nullptr);
    EXPECT_EQ(engine->time().clock, clock);
    EXPECT_FALSE(waiter.done);
    EXPECT_EQ(engine->audio().masterGain(), 0.0f) << "the game is heard over the ad";
    // 2.1 s in all, just past the end of the ad.
    RunForReal(0.6);
    EXPECT_EQ(TestAdOnScreen(*engine), nullptr);
    EXPECT_EQ(engine->audio().masterGain(), 1.0f);
    EXPECT_EQ(listener.Count("finish video finished"), 1);
    // Almost the whole wait is still ahead once the ad has gone, so a full second is run.
    RunFor(1.0);
    EXPECT_TRUE(waiter.done);
}

TEST_F(LocalAdServiceTest, AnAdThatCannotPlayFailsAtTheNextPollWithoutACard) {
    Use("ready=video,result=failed");
    video().Show("video");
    video().Show("video2");  // not ready
    // Failures too are told at the next poll and not inside Show, so a caller gets no notice while
    // it is still in its own call.
    EXPECT_TRUE(listener.notices.empty());
    Frames(1);
    EXPECT_EQ(TestAdOnScreen(*engine), nullptr);
    EXPECT_EQ(listener.Count("finish video failed"), 1);
    EXPECT_EQ(listener.Count("finish video2 failed"), 1);
    // Only the placement that was not ready gets an error besides its failed finish; video was
    // ready and fails because of the result option.
    EXPECT_EQ(listener.Count("error Placement video2 is not ready"), 1);
}

TEST_F(LocalAdServiceTest, OneAdAtATimeAndAShownPlacementLoadsItsNext) {
    Use("load=0.5");
    video().Show("video");
    video().Show("video3");  // refused: an ad is on screen
    // The placement is used up at once by Show, before the card has even come up.
    EXPECT_FALSE(video().IsReady("video"));
    Frames(1);
    EXPECT_EQ(listener.Count("finish video3 failed"), 1);
    EXPECT_NE(TestAdOnScreen(*engine), nullptr);
    // Longer than the 0.5 s load but well within the 3 s ad, so the next ad loads while this one
    // is still on screen.
    RunForReal(0.6);
    EXPECT_TRUE(video().IsReady("video"));
    EXPECT_TRUE(video().IsReady("video3"));  // its show never happened, so it was not used up
}

TEST_F(LocalAdServiceTest, AShownPlacementStaysEmptyWhenLoadsNeverFill) {
    Use("load=never");
    video().Show("rewardedVideo");
    // Covers the 3 s of the ad and two more, in which a load could have filled.
    RunForReal(5.0);
    EXPECT_EQ(listener.Count("finish rewardedVideo finished"), 1);
    EXPECT_FALSE(video().IsReady("rewardedVideo"));
}

TEST_F(LocalAdServiceTest, TheCardStaysOverASceneLoadAndTheNoticeStillComes) {
    Use("");
    engine->scenes().SetList(
        {{"A", [](Scene& s) { s.CreateObject("a"); }}, {"B", [](Scene& s) { s.CreateObject("b"); }}});
    engine->scenes().LoadNow(0);
    video().Show("video");
    Frames(1);
    // Unlike LoadNow, this change is carried out during the next frame, while the card is up.
    engine->scenes().Load(1);
    Frames(1);
    // Makes sure that the scene really changed; otherwise a card still on screen would prove
    // nothing.
    EXPECT_NE(scene().Find("b"), nullptr);
    EXPECT_NE(TestAdOnScreen(*engine), nullptr);
    RunForReal(3.1);
    EXPECT_EQ(listener.Count("finish video finished"), 1);
}

TEST_F(LocalAdServiceTest, InterstitialsLoadAfterTheDelayShowOnceAndReportTheirClose) {
    Use("ready=none,load=0.5");
    InterstitialNetwork& network = engine->ads().interstitials();
    bool initialised = false;
    network.Initialize([&] { initialised = true; });
    // The callback is not run inside Initialize; it comes with the next frame, like the ads'
    // notices.
    EXPECT_FALSE(initialised);
    std::unique_ptr<InterstitialAd> ad = network.CreateInterstitial("ca-app-pub-0000000000000000/0000000000");
    std::vector<AdResult> closed;
    ad->onClosed = [&](AdResult r) { closed.push_back(r); };
    ad->Show();  // not loaded: nothing
    ad->LoadAd(AdRequest{});
    Frames(1);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(TestAdOnScreen(*engine), nullptr);
    EXPECT_FALSE(ad->IsLoaded());
    // With the frame before it this makes about 0.52 s, just past the 0.5 s delay.
    RunForReal(0.5);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // Show uses the loaded ad up, so one load is good for one showing.
    EXPECT_FALSE(ad->IsLoaded());
    ad.reset();  // the game drops the handle at once; the close is still reported
    Frames(1);
    EXPECT_EQ(TestAdText(*engine, "testAdCard/testAdPlacement"), "Interstitial");
    // Interstitials can be skipped, as the videos without a reward can.
    EXPECT_NE(TestAdOnScreen(*engine)->FindChild("testAdCard/testAdSkip"), nullptr);
    RunForReal(3.1);
    // One entry, although the handle was dropped before the card came up: the service must hold
    // onClosed apart from the handle.
    EXPECT_EQ(closed, std::vector<AdResult>{AdResult::Finished});
    EXPECT_TRUE(listener.notices.empty());  // interstitials do not speak to the video listeners
}

TEST_F(LocalAdServiceTest, InterstitialsNeverLoadWhenLoadsNeverFill) {
    Use("load=never");
    std::unique_ptr<InterstitialAd> ad = engine->ads().interstitials().CreateInterstitial("unit");
    ad->LoadAd(AdRequest{});
    RunForReal(3.0);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(LocalAdServiceTest, AHandleOutlivingItsServiceFallsSilent) {
    // With no delay the ad is loaded as soon as LoadAd returns, without a frame in between.
    Use("load=0");
    std::unique_ptr<InterstitialAd> ad = engine->ads().interstitials().CreateInterstitial("unit");
    ad->LoadAd(AdRequest{});
    EXPECT_TRUE(ad->IsLoaded());
    // Done by hand because the fixture's destructor leaves this out once the engine is gone.
    engine->ads().video().RemoveListener(listener);
    engine.reset();
    // The handle has to notice that its service is gone. It then answers not loaded, and Show and
    // LoadAd do nothing.
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    ad->LoadAd(AdRequest{});
}

TEST_F(LocalAdServiceTest, InitialisationKeepsTheGameIdentifierAndMode) {
    Use("");
    video().Initialize("7654321", true);
    // The kept values are read from the concrete class. A cast to a reference throws if the engine
    // runs another service, so the test fails instead of reading through null.
    const auto& local = dynamic_cast<const LocalAdService&>(engine->ads());
    EXPECT_TRUE(local.initialized());
    EXPECT_EQ(local.gameId(), "7654321");
    EXPECT_TRUE(local.testMode());
}

}  // namespace
}  // namespace gf::test
