// End-to-end: the pilot on a level with bombs, balloons and pickups, and on each boss variant.
#include <gtest/gtest.h>

#include "support/RunBinary.h"

namespace gf::test {
namespace {

struct Outcome {
    bool won = false;
    std::optional<Json> report;
};

// One pilot run on a store holding `stored`. A run that crashes, fails or writes no report fails the test:
// the pilot may lose a level, the game may not break.
Outcome PlayFrom(const std::vector<std::pair<std::string, int>>& stored, int seed) {
    TempDir dir;
    const std::string d = " --data-dir " + Quote(dir.path());
    for (const auto& [key, value] : stored)
        EXPECT_EQ(RunGermfall("settings set " + key + " " + std::to_string(value) + d).exitCode, 0);
    const std::string report = dir.path() + "/report.json";
    const BinaryRun r = RunGermfall("--headless --scene FPS --autoplay --levels 1 --seconds 900 --seed " +
                                    std::to_string(seed) + d + " --report " + Quote(report));
    Outcome o;
    EXPECT_EQ(r.exitCode, 0) << "seed " << seed << ":\n" << r.output.substr(0, 4000);
    if (r.exitCode != 0) return o;
    o.report = ReadJsonFile(report);
    EXPECT_TRUE(o.report) << "seed " << seed << ": no readable report";
    if (!o.report) return o;
    const Json& levels = (*o.report)["levels"];
    EXPECT_EQ(levels.size(), 1u) << "seed " << seed;
    o.won = levels.size() == 1 && levels[0]["result"].s == "won";
    return o;
}

TEST(LaterLevelsTest, PilotWinsLevelSevenWithBombsAndPickups) {
    int wins = 0, bombsDefused = 0, powerUps = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        const Outcome o = PlayFrom({{"LevelNo", 6}}, seed);
        if (!o.report) continue;
        if (o.won) ++wins;
        const Json& sounds = (*o.report)["sounds"];
        if (sounds.has("BombDestroy")) ++bombsDefused;
        if (sounds.has("PUDestroy")) ++powerUps;
        // A bomb still in play may go off after the win; the win and its progress stand.
        if (o.won) {
            EXPECT_EQ((*o.report)["settings"]["LevelNo"].n, 7) << "seed " << seed;
        }
    }
    EXPECT_GE(wins, 7);
    EXPECT_GE(bombsDefused, 1);
    EXPECT_GE(powerUps, 1);
}

TEST(LaterLevelsTest, EachBossVariantStartsInTurnAndIsBeaten) {
    for (int variant = 0; variant < 3; ++variant) {
        int wins = 0;
        for (int seed = 1; seed <= 10; ++seed) {
            const Outcome o = PlayFrom({{"LevelNo", 4}, {"BossLevelNo", variant}}, seed);
            if (!o.report) continue;
            // The stored turn picks the variant: its object, and only its, is in the scene.
            const Json& objects = (*o.report)["objects"];
            for (int other = 0; other < 3; ++other) {
                EXPECT_EQ(objects.has("bossLevels" + std::to_string(other)), other == variant)
                    << "variant " << variant << ", seed " << seed << ", bossLevels" << other;
            }
            if (!o.won) continue;
            ++wins;
            const Json& settings = (*o.report)["settings"];
            EXPECT_EQ(settings["BossLevelNo"].n, variant + 1) << variant;
            EXPECT_EQ(settings["BossLevel"].n, 0) << variant;
            EXPECT_EQ(settings["LevelNo"].n, 5) << variant;
        }
        EXPECT_GE(wins, 7) << "variant " << variant;
    }
}

}  // namespace
}  // namespace gf::test
