// End-to-end: a weaker pilot plays thirty level ends from an empty store with every ad ready and watched to
// the end. Its losses, the game-over ad on every fourth of them, the coin videos it collects, the upgrades it
// buys and the levels it skips are read back from the report and the pilot's log lines, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "e2e/ReportParts.h"
#include "support/RunBinary.h"

namespace gf::test {
namespace {

constexpr int kLevelEnds = 30;
// Weak enough to lose about two levels in three and be offered the skip, so both the fourth-game-over ad
// and the coin reward come round many times; seeds 1 to 8 all lose 18 to 20 times.
constexpr const char* kSkill = "0.5";
constexpr int kSeed = 3;
constexpr int kRewardMin = 750;
constexpr int kRewardEnd = 5000;

/// One line of the pilot's running account, in the order it happened.
struct Event {
    enum class Kind { Won, Lost, Ad, CoinVideo, Collected, Skip } kind;
    int level = 0;         // Won, Lost
    std::string adKind;    // Ad
    std::string adResult;  // Ad
    int amount = 0;        // Collected: the reward, and the balance before and after the tap
    int before = 0, after = 0;
};

std::vector<Event> Timeline(const Json& report) {
    static const std::regex level(R"(^Pilot: level (\d+) (won|lost),)");
    static const std::regex ad(R"(^Pilot: ad (\S+) \(.*\) (\S+)$)");
    static const std::regex collected(R"(^Pilot: collected (\d+) coins, balance (\d+) -> (\d+)$)");
    std::vector<Event> out;
    for (const Json& line : report["log"].a) {
        const std::string& t = line["text"].s;
        std::smatch m;
        Event e{};
        if (std::regex_search(t, m, level)) {
            e.kind = m[2] == "won" ? Event::Kind::Won : Event::Kind::Lost;
            e.level = std::stoi(m[1]);
        } else if (std::regex_match(t, m, ad)) {
            e.kind = Event::Kind::Ad;
            e.adKind = m[1];
            e.adResult = m[2];
        } else if (std::regex_match(t, m, collected)) {
            e.kind = Event::Kind::Collected;
            e.amount = std::stoi(m[1]);
            e.before = std::stoi(m[2]);
            e.after = std::stoi(m[3]);
        } else if (t == "Pilot: watching the coin video") {
            e.kind = Event::Kind::CoinVideo;
        } else if (t == "Pilot: taking the skip-level offer") {
            e.kind = Event::Kind::Skip;
        } else {
            continue;
        }
        out.push_back(e);
    }
    return out;
}

bool IsLevelEnd(const Event& e) {
    return e.kind == Event::Kind::Won || e.kind == Event::Kind::Lost;
}

/// The events after position i up to the next level end (not included).
std::vector<Event> UntilNextLevelEnd(const std::vector<Event>& events, std::size_t i, bool* lastEnd) {
    std::vector<Event> out;
    std::size_t j = i + 1;
    for (; j < events.size() && !IsLevelEnd(events[j]); ++j) out.push_back(events[j]);
    *lastEnd = j == events.size();
    return out;
}

int CountAds(const std::vector<Event>& events, const std::string& kind) {
    int n = 0;
    for (const Event& e : events) n += e.kind == Event::Kind::Ad && e.adKind == kind;
    return n;
}

// Every fourth game over of the run shows the game-over ad, before the death screen is left; no other does.
void CheckGameOverAds(const Json& report, const std::vector<Event>& events, int losses) {
    int gameOvers = 0;
    bool lastWasUnsettledAdLoss = false;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind != Event::Kind::Lost) continue;
        ++gameOvers;
        bool lastEnd = false;
        const std::vector<Event> after = UntilNextLevelEnd(events, i, &lastEnd);
        const int ads = CountAds(after, "game-over");
        const bool due = gameOvers % 4 == 0;
        // The run stops soon after its last level end, maybe while that game over's ad is still on screen.
        if (lastEnd && due && ads == 0) {
            lastWasUnsettledAdLoss = true;
            continue;
        }
        EXPECT_EQ(ads, due ? 1 : 0) << "game over " << gameOvers << " (level " << events[i].level << ")";
    }
    int reported = 0;
    for (const Json& a : report["ads"].a) {
        if (a["kind"].s != "game-over") continue;
        ++reported;
        EXPECT_EQ(a["result"].s, "finished");
    }
    EXPECT_EQ(reported, losses / 4 - (lastWasUnsettledAdLoss ? 1 : 0));
}

// Each death screen offers the coin video; the pilot watches it, and its collect tap adds the amount drawn.
void CheckCoinRewards(const Json& report, const std::vector<Event>& events) {
    int collected = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind != Event::Kind::CoinVideo) continue;
        bool lastEnd = false;
        const std::vector<Event> after = UntilNextLevelEnd(events, i, &lastEnd);
        const auto paid = std::find_if(after.begin(), after.end(),
                                       [](const Event& e) { return e.kind == Event::Kind::Collected; });
        if (paid == after.end()) {
            EXPECT_TRUE(lastEnd) << "a coin video without its reward, event " << i;
            continue;
        }
        ++collected;
        EXPECT_EQ(CountAds({after.begin(), paid}, "rewarded"), 1) << "event " << i;
        EXPECT_GE(paid->amount, kRewardMin);
        EXPECT_LT(paid->amount, kRewardEnd);
        EXPECT_EQ(paid->after, paid->before + paid->amount);
    }
    EXPECT_GE(collected, 1);
    // Every reward panel that opened was collected; none opened without a video.
    const Json& sounds = report["sounds"];
    EXPECT_EQ(sounds.has("Reward") ? sounds["Reward"].n : 0.0, collected);
    EXPECT_EQ(StoredOr(report, "RV", 0), 0);
}

// The skip offer comes on the fourth attempt at a level; the pilot takes it and the video wins the level.
void CheckSkips(const std::vector<Event>& events) {
    int skips = 0;
    std::vector<const Event*> ends;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (IsLevelEnd(events[i])) ends.push_back(&events[i]);
        if (events[i].kind != Event::Kind::Skip) continue;
        ++skips;
        ASSERT_GE(ends.size(), 3u) << "a skip before three level ends";
        const int level = ends.back()->level;
        for (std::size_t k = ends.size() - 3; k < ends.size(); ++k) {
            EXPECT_EQ(ends[k]->kind, Event::Kind::Lost) << "skip " << skips;
            EXPECT_EQ(ends[k]->level, level) << "skip " << skips;
        }
        // Next: the skip video ends, then the same level counts as won.
        ASSERT_LT(i + 2, events.size());
        EXPECT_EQ(events[i + 1].kind, Event::Kind::Ad);
        EXPECT_EQ(events[i + 1].adKind, "rewarded");
        EXPECT_EQ(events[i + 2].kind, Event::Kind::Won) << "skip " << skips;
        EXPECT_EQ(events[i + 2].level, level) << "skip " << skips;
    }
    EXPECT_GE(skips, 1);
}

TEST(AdsRunTest, WeakPilotLosesWatchesEveryAdCollectsRewardsAndSkipsWhenStuck) {
    TempDir dir;
    const ReportedRun r =
        RunWithReport("--headless --autoplay --levels " + std::to_string(kLevelEnds) +
                          " --seconds 20000 --seed " + std::to_string(kSeed) + " --pilot-skill " + kSkill +
                          " --ads ready=all,result=finished --data-dir " + Quote(dir.path()),
                      dir.path() + "/report.json");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output.substr(0, 2000);
    ASSERT_TRUE(r.report);
    const Json& report = *r.report;

    const Json& levels = report["levels"];
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevelEnds));
    int losses = 0;
    for (const Json& l : levels.a) losses += l["result"].s == "lost";
    // Two game-over ads at least, or the every-fourth rule is barely seen: then pick another seed or skill.
    ASSERT_GE(losses, 8) << "too few losses to see the game-over ads";
    EXPECT_EQ(StoredOr(report, "GamesPlayed", 0), losses);

    const std::vector<Event> events = Timeline(report);
    ASSERT_EQ(std::count_if(events.begin(), events.end(), IsLevelEnd), kLevelEnds);
    {
        SCOPED_TRACE("game-over ads");
        CheckGameOverAds(report, events, losses);
    }
    {
        SCOPED_TRACE("coin rewards");
        CheckCoinRewards(report, events);
    }
    {
        SCOPED_TRACE("skips");
        CheckSkips(events);
    }
    // The coins went on upgrades between attempts.
    EXPECT_GT(StoredOr(report, "Gun0Damage", 0) + StoredOr(report, "Gun0FR", 0), 0);
    EXPECT_TRUE(report["sounds"].has("Upgrade"));
}

// The aiming errors come from the seed: the same seed and skill play the same game, and the handicap does
// change the play.
TEST(AdsRunTest, HandicappedRunsRepeatBySeed) {
    const auto play = [](const std::string& skill) {
        TempDir dir;
        ReportedRun r = RunWithReport(
            "--headless --scene FPS --autoplay --levels 3 --seconds 3000 --seed 5 "
            "--pilot-skill " +
                skill + " --data-dir " + Quote(dir.path()),
            dir.path() + "/report.json");
        EXPECT_EQ(r.run.exitCode, 0) << r.run.output.substr(0, 2000);
        return r.report;
    };
    const auto a = play(kSkill), b = play(kSkill), best = play("1");
    ASSERT_TRUE(a && b && best);
    for (const char* part : {"levels", "ads", "settings", "log", "frames"})
        EXPECT_EQ(Canon((*b)[part]), Canon((*a)[part])) << part;
    EXPECT_NE(Canon((*best)["levels"]), Canon((*a)["levels"]));
}

}  // namespace
}  // namespace gf::test
