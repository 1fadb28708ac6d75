// End-to-end: the binary runs headless with the pilot and the report tells how the level went.
#include <gtest/gtest.h>

#include "support/RunBinary.h"

namespace gf::test {
namespace {

// Plays the first level headless with the pilot for seeds 1 to 10 and requires nine wins.
// PlayLevelOne starts the binary once per seed in a temporary directory of its own, then checks
// the exit code, the report and the level result in that order, so the first thing that went wrong
// becomes the reason. A lost level is only data for the count, while the expectations on a won
// level's stored values and log fail the test directly, whatever the number of wins.
struct LevelOne {
    bool won = false;
    std::string why;
};

LevelOne PlayLevelOne(int seed) {
    TempDir dir;
    const std::string report = dir.path() + "/report.json";
    const BinaryRun r = RunGermfall("--headless --scene FPS --autoplay --levels 1 --seconds 900 --seed " +
                                    std::to_string(seed) + " --data-dir " + Quote(dir.path()) + " --report " +
                                    Quote(report));
    if (r.exitCode != 0) return {false, "exit " + std::to_string(r.exitCode) + ": " + r.output};
    const auto json = ReadJsonFile(report);
    if (!json) return {false, "no report"};
    const Json& levels = (*json)["levels"];
    // The size is tested first, so the first entry is read only when there is one.
    if (levels.size() != 1 || levels[0]["result"].s != "won") return {false, "level not won"};
    const Json& settings = (*json)["settings"];
    EXPECT_EQ(settings["LevelNo"].n, 1) << seed;
    EXPECT_EQ(settings["Stuck"].n, 0) << seed;
    // Prize in [100, 500) on top of what the viruses paid (10 coins each by default).
    const double coins = settings["TotallCoins"].n;
    EXPECT_GE(coins, 100) << seed;
    bool restart = false;
    for (const Json& line : (*json)["log"].a) restart = restart || line["text"].s == "Restart";
    EXPECT_TRUE(restart) << seed;
    return {true, ""};
}

TEST(PilotRunTest, PilotWinsLevelOneForNineOfTenSeeds) {
    int wins = 0;
    std::string failures;
    for (int seed = 1; seed <= 10; ++seed) {
        const LevelOne r = PlayLevelOne(seed);
        if (r.won) ++wins;
        else failures += "seed " + std::to_string(seed) + ": " + r.why.substr(0, 300) + "\n";
    }
    // One lost seed is tolerated: 9 wins pass, 8 fail and print the collected reasons.
    EXPECT_GE(wins, 9) << failures;
}

}  // namespace
}  // namespace gf::test
