// A long pilot session: 200 level ends from an empty store, wins and losses, shop visits and all. Nothing may
// go wrong on the way (under the sanitizer build this is the sanitizers' long run) and memory must stay flat
// once the game has warmed up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RunBinary.h"

namespace gf::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Sample {
    double seconds;
    long residentKb;
};

// The most memory held over the samples whose time is within [from, to] of the whole run (shares of 1).
long MostWithin(const std::vector<Sample>& samples, double from, double to) {
    const double end = samples.empty() ? 0.0 : samples.back().seconds;
    long most = 0;
    for (const Sample& s : samples)
        if (s.seconds >= from * end && s.seconds <= to * end) most = std::max(most, s.residentKb);
    return most;
}

TEST(SoakTest, TwoHundredLevelEndsRunCleanInFlatMemory) {
    TempDir d;
    const std::string report = d.path() + "/report.json";
    const std::string output = d.path() + "/output.txt";
    if (kSanitized) {
        // A small free-memory quarantine: the default one fills for minutes and would hide a real growth.
        ::setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0:quarantine_size_mb=16", 1);
    }
    ChildProcess game({"--headless", "--scene", "FPS", "--autoplay", "--levels", "200", "--seconds", "100000",
                       "--seed", "5", "--data-dir", d.path(), "--report", report},
                      output);
    ASSERT_TRUE(game.started());
    std::vector<Sample> samples;
    const auto start = std::chrono::steady_clock::now();
    while (game.Running()) {
        const long kb = game.ResidentKb();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (kb > 0) samples.push_back({t, kb});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const ChildEnd end = game.Wait();
    const std::string out = ReadFile(output);
    ASSERT_TRUE(end.exited) << "signal " << end.signal << "\n" << out.substr(0, 4000);
    EXPECT_EQ(end.exitCode, 0) << out.substr(0, 4000);
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out.substr(0, 4000);
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out.substr(0, 4000);

    const auto json = ReadJsonFile(report);
    ASSERT_TRUE(json);
    const Json& levels = (*json)["levels"];
    ASSERT_EQ(levels.size(), 200u);
    std::size_t lost = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) lost += levels[i]["result"].s == "lost" ? 1 : 0;
    EXPECT_GT(lost, 0u) << "a session this long should see game overs too";
    EXPECT_LT(lost, levels.size()) << "and wins";
    EXPECT_EQ((*json)["settings"]["GamesPlayed"].n, static_cast<double>(lost));

    // Flat: the last quarter holds no more than the second quarter, within 5 %.
    ASSERT_GE(samples.size(), 20u) << "the run was too short to judge its memory";
    const long warm = MostWithin(samples, 0.25, 0.5);
    const long late = MostWithin(samples, 0.75, 1.0);
    std::printf(
        "[ figure   ] soak: %zu levels (%zu lost) in %.1f s; resident memory %.1f MB warm, %.1f MB late\n",
        levels.size(), lost, samples.back().seconds, warm / 1024.0, late / 1024.0);
    EXPECT_LE(static_cast<double>(late), 1.05 * static_cast<double>(warm));
}

}  // namespace
}  // namespace gf::test
