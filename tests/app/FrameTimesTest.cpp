// The run report's start and frame times: the statistics, and the fields a headless and a windowed run write.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/FrameTimes.h"
#include "support/RunBinary.h"

namespace gf::test {
namespace {

TEST(FrameTimesTest, SummaryTakesNearestRanksWithinHalfAPerCent) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    std::vector<double> stall(10, 2.0);
    stall.insert(stall.end(), 9, 3.0);
    stall.push_back(80.0);
    struct Case {
        const char* name;
        std::vector<double> ms;
        FrameTimeSummary want;
    } cases[] = {
        {"none", {}, {0, 0.0, 0.0, 0.0}},
        {"one", {4.5}, {1, 4.5, 4.5, 4.5}},
        {"two", {9.0, 1.0}, {2, 1.0, 9.0, 9.0}},
        {"1..100 reversed", hundred, {100, 50.0, 95.0, 100.0}},
        {"one stall among twenty", stall, {20, 2.0, 3.0, 80.0}},
        {"sub-microsecond and minute-long frames", {0.0, 0.0004, 60000.0}, {3, 0.0004, 60000.0, 60000.0}},
    };
    for (const Case& c : cases) {
        FrameTimeHistogram h;
        for (const double ms : c.ms) h.Add(ms);
        const FrameTimeSummary s = h.Summary();
        EXPECT_EQ(s.frames, c.want.frames) << c.name;
        EXPECT_NEAR(s.medianMs, c.want.medianMs, 0.005 * c.want.medianMs + 1e-3) << c.name;
        EXPECT_NEAR(s.p95Ms, c.want.p95Ms, 0.005 * c.want.p95Ms) << c.name;
        EXPECT_DOUBLE_EQ(s.maxMs, c.want.maxMs) << c.name;
    }
}

// Frames timed together (the page's headless runs) count one each at an equal share of the time, and the
// start is the end of the first timing; an empty timing counts nothing.
TEST(FrameTimesTest, FramesTimedTogetherShareTheirTime) {
    using Ms = std::chrono::duration<double, std::milli>;
    const auto at = [](double ms) {
        return FrameTimes::ProcessStart() + std::chrono::duration_cast<FrameTimes::Clock::duration>(Ms(ms));
    };
    FrameTimes t;
    t.Add(at(30.0), at(30.0), 0);
    EXPECT_LT(t.StartMs(), 0.0);
    t.Add(at(40.0), at(43.0));
    t.Add(at(43.0), at(45.0), 4);
    t.Add(at(45.0), at(45.0), 0);
    t.Add(at(45.0), at(47.4), 8);
    const FrameTimeSummary s = t.Summary();
    EXPECT_EQ(s.frames, 13u);
    EXPECT_NEAR(s.medianMs, 0.3, 0.005 * 0.3);
    EXPECT_DOUBLE_EQ(s.maxMs, 3.0);
    EXPECT_NEAR(t.StartMs(), 43.0, 1e-6);
}

// Both kinds of run write start_ms and frame_ms, in milliseconds, one entry per frame the report counts.
// The outside wall time of the run bounds them from above.
TEST(FrameTimesTest, ReportCarriesStartAndFrameTimes) {
    struct Case {
        const char* name;
        std::string args;
        bool windowed;
    } cases[] = {
        {"headless", "--headless --scene FPS --seed 3 --frames 120", false},
        {"windowed", "--scene FPS --seed 3 --frames 20", true},
    };
    for (const Case& c : cases) {
        if (c.windowed && !std::getenv("DISPLAY")) {
            ADD_FAILURE() << "no display for the windowed run (run under xvfb-run)";
            continue;
        }
        TempDir dir;
        const std::string report = dir.path() + "/report.json";
        const auto begin = std::chrono::steady_clock::now();
        // A windowed run's GL driver is unloaded before the leak check, so its own leftovers reach the
        // sanitizer with no module name to suppress; this test is about the report, not leaks.
        const std::string env =
            c.windowed ? "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 " : "ALSOFT_DRIVERS=null ";
        const BinaryRun run = RunCommand(env + Quote(BinaryPath()) + " " + c.args + " --data-dir " +
                                         Quote(dir.path()) + " --report " + Quote(report));
        const double wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.output;
        const auto json = ReadJsonFile(report);
        ASSERT_TRUE(json) << c.name;
        ASSERT_TRUE(json->has("start_ms") && json->has("frame_ms")) << c.name;
        const Json& f = (*json)["frame_ms"];
        const double start = (*json)["start_ms"].n, median = f["median"].n, p95 = f["p95"].n,
                     max = f["max"].n;
        EXPECT_EQ(f["frames"].n, (*json)["frames"].n) << c.name;
        // Start-up loads the game and its scene: far more than a millisecond, less than the whole run.
        EXPECT_GT(start, 1.0) << c.name;
        EXPECT_LT(start, wallMs) << c.name;
        EXPECT_GT(median, 0.0) << c.name;
        EXPECT_LE(median, p95) << c.name;
        EXPECT_LE(p95, max) << c.name;
        EXPECT_LT(max, wallMs) << c.name;
    }
}

}  // namespace
}  // namespace gf::test
