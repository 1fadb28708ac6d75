// Cost of stored-setting writes on the main thread, and the whole frame's store cost: the writes and the
// per-frame commit to SQLite, against the 60 Hz frame (limit: 2 %). Figures quoted on 2 cores too:
//   taskset -c 0,1 ./bench_settings
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/Settings.h"
#include "platform/backend/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

// Keys a level writes: fixed ones and a few per-gun ones, short and long.
const std::array<std::string, 20> kKeys = {"LevelNo",      "BossLevel",  "BossLevelNo",  "Stuck",
                                           "CurrScore",    "LastScore",  "HighScore",    "GamesPlayed",
                                           "TotallCoins",  "Theme",      "GunNo",        "Damage",
                                           "RV",           "Gun0Damage", "Gun1Damage",   "Gun2FR",
                                           "DamageMoney3", "FRMoney3",   "GunUnlocked4", "ThemeUnlocked5"};

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "gf-bench-settings-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The limit: the cheapest keyed write a cache could do.
void BM_UnorderedMapAssign(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    for (const auto& key : kKeys) map[key] = 0;
    int value = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        map[kKeys[k]] = ++value;
        k = k + 1 == kKeys.size() ? 0 : k + 1;
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_UnorderedMapAssign);

// A write inside a frame: cache update plus (first time in the frame) a queue entry.
void BM_SettingsSetInt(benchmark::State& state) {
    gf::Log log;
    gf::Settings settings(gf::MakeMemorySettings(), &log);
    for (const auto& key : kKeys) settings.SetInt(key, 0);
    int value = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        settings.SetInt(kKeys[k], ++value);
        k = k + 1 == kKeys.size() ? 0 : k + 1;
    }
    benchmark::DoNotOptimize(settings.GetInt(kKeys[0]));
}
BENCHMARK(BM_SettingsSetInt);

constexpr double kFrameUs = 1e6 / 60.0;
constexpr double kGoalPercentOfFrame = 2.0;

// One frame's whole store cost on the main thread: n writes and EndFrame, which commits them to the store
// (for SQLite a transaction of n upserts). mean_us is that cost per frame and pct_of_frame its share of a
// 60 Hz frame, beside goal_pct; max_us is the slowest frame and over_1ms the frames above 1 ms, where a
// checkpoint inside a commit would show (SQLite's own checkpoints stall a commit by 10-15 ms; ours run on
// a worker).
void RunFrames(benchmark::State& state, gf::Settings& settings) {
    const auto writes = static_cast<std::size_t>(state.range(0));
    int value = 0;
    double slowest = 0;
    double total = 0;
    std::int64_t over1ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++value;
        for (std::size_t k = 0; k < writes; ++k) settings.SetInt(kKeys[k], value);
        settings.EndFrame();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, us);
        total += us;
        over1ms += us > 1000.0;
    }
    const double mean = state.iterations() ? total / static_cast<double>(state.iterations()) : 0.0;
    state.counters["mean_us"] = mean;
    state.counters["pct_of_frame"] = mean / kFrameUs * 100.0;
    state.counters["goal_pct"] = kGoalPercentOfFrame;
    state.counters["max_us"] = slowest;
    state.counters["over_1ms"] = static_cast<double>(over1ms);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * writes));
}

void BM_FrameCommitMemory(benchmark::State& state) {
    gf::Log log;
    gf::Settings settings(gf::MakeMemorySettings(), &log);
    RunFrames(state, settings);
}
BENCHMARK(BM_FrameCommitMemory)->Arg(1)->Arg(20);

void BM_FrameCommitSqlite(benchmark::State& state) {
    const TempDir dir;
    gf::Log log;
    gf::OpenResult opened = gf::OpenSqliteSettings(dir.Path(), log);
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    gf::Settings settings(std::move(opened.store), &log);
    RunFrames(state, settings);
    // Every frame's writes reached the file.
    const int frames = settings.GetInt(kKeys[0]);
    settings.Close();
    gf::OpenResult again = gf::OpenSqliteSettings(dir.Path(), log);
    if (!again.store) return state.SkipWithError(again.error.c_str());
    gf::Settings stored(std::move(again.store), &log);
    if (stored.GetInt(kKeys[0]) != frames || frames != static_cast<int>(state.iterations()))
        state.SkipWithError("the commits did not store every frame");
    stored.Close();
}
BENCHMARK(BM_FrameCommitSqlite)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// Once per run: the final checkpoint at exit.
void BM_CloseAfterFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const TempDir dir;
        gf::Log log;
        gf::OpenResult opened = gf::OpenSqliteSettings(dir.Path(), log);
        auto settings = std::make_unique<gf::Settings>(std::move(opened.store), &log);
        for (int frame = 0; frame < 500; ++frame) {
            for (const auto& key : kKeys) settings->SetInt(key, frame);
            settings->EndFrame();
        }
        state.ResumeTiming();
        settings->Close();
        state.PauseTiming();
        settings.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloseAfterFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
