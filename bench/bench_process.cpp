// Whole-program figures of the germfall binary, each run as a player would start it: start to first frame
// (headless, and windowed when there is a display), and a two-minute headless pilot run (peak memory and
// game seconds per wall second). Beside them, `germfall --version`: the same binary loaded and gone again,
// the floor any start pays.
//
// The binary is the germfall next to this program, or $GF_BINARY. Windowed runs need a display, e.g.
//   LP_NUM_THREADS=2 ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" ./bench_process
// Counters: goal_* are the limits; startup_ms the start-up of the same kind of run, taken off the pilot's
// wall time for x_real_steady.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kGoalStartSeconds = 0.3;
constexpr double kGoalPeakMegabytes = 150.0;
constexpr double kGoalTimesRealTime = 200.0;
constexpr double kPilotGameSeconds = 120.0;

std::string Binary() {
    if (const char* env = std::getenv("GF_BINARY"); env && *env) return env;
    std::error_code ec;
    return (fs::read_symlink("/proc/self/exe", ec).parent_path() / "germfall").string();
}

/// A fresh data directory per run, so no run sees another's stored progress.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "gf-bench-process-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct RunResult {
    bool ok = false;
    double wall = 0.0;    // seconds from spawn to exit
    double cpu = 0.0;     // user + system seconds of the child
    double peakMb = 0.0;  // ru_maxrss, in MiB
};

RunResult Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

std::vector<std::string> GameArgs(const TempDir& dir, bool headless) {
    std::vector<std::string> a = {Binary(), "--scene", "FPS", "--seed", "3", "--data-dir", dir.Path()};
    if (headless) a.push_back("--headless");
    return a;
}

/// Runs `args` each iteration; the time is the wall time to exit. afterRun, if given, reads what the run
/// left behind.
void Measure(benchmark::State& state, const std::vector<std::string>& args,
             const std::function<void()>& afterRun = {}) {
    RunResult sum;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const RunResult r = Run(args);
        if (!r.ok) return state.SkipWithError(("failed: " + args.front()).c_str());
        state.SetIterationTime(r.wall);
        if (afterRun) afterRun();
        sum.cpu += r.cpu;
        sum.peakMb = std::max(sum.peakMb, r.peakMb);
        ++runs;
    }
    state.counters["cpu_ms"] = runs ? sum.cpu / static_cast<double>(runs) * 1e3 : 0.0;
    state.counters["peak_MiB"] = sum.peakMb;
}

// The floor: load the binary and its libraries, print, exit.
void BM_VersionOnly(benchmark::State& state) {
    Measure(state, {Binary(), "--version"});
}
BENCHMARK(BM_VersionOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

/// The number after `"key":` in a JSON text; 0 when it is not there.
double JsonNumber(const std::string& text, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const std::size_t at = text.find(tag);
    return at == std::string::npos ? 0.0 : std::strtod(text.c_str() + at + tag.size(), nullptr);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

// headless: 1 headless, 0 windowed, 2 windowed saving a screenshot of its first frame (the peak memory
// with the read-back), 3 windowed at the opening screen, as a player starts the game (its audio manager
// and menu music included). The time is spawn to exit; start_ms (min, median, max) is the game's own
// report: from main to the end of the first drawn frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    const bool headless = state.range(0) == 1;
    if (!headless && !HaveDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    const TempDir dir;  // the first run creates the store; the rest open it, as a returning player does
    std::vector<std::string> args = GameArgs(dir, headless);
    if (state.range(0) == 3) args.erase(args.begin() + 1, args.begin() + 3);  // no --scene FPS
    const std::string report = dir.Path() + "/report.json";
    args.insert(args.end(), {"--frames", "1", "--report", report});
    if (state.range(0) == 2) args.insert(args.end(), {"--screenshot", dir.Path() + "/shot.png"});
    std::vector<double> starts;
    Measure(state, args, [&] { starts.push_back(JsonNumber(ReadFile(report), "start_ms")); });
    if (!starts.empty()) {
        std::sort(starts.begin(), starts.end());
        state.counters["start_ms_min"] = starts.front();
        state.counters["start_ms"] = starts[starts.size() / 2];
        state.counters["start_ms_max"] = starts.back();
    }
    state.counters["goal_ms"] = kGoalStartSeconds * 1e3;
    state.counters["goal_peak_MiB"] = kGoalPeakMegabytes;
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgName("headless")
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Two minutes of game time with the pilot playing, headless: peak memory and speed against real time.
void BM_PilotTwoMinutes(benchmark::State& state) {
    double startup = 0.0;
    {
        const TempDir dir;
        std::vector<std::string> args = GameArgs(dir, true);
        args.insert(args.end(), {"--frames", "1"});
        for (int i = 0; i < 3; ++i) {
            const RunResult r = Run(args);
            startup = i == 0 ? r.wall : std::min(startup, r.wall);
        }
    }
    RunResult sum;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const TempDir dir;
        std::vector<std::string> args = GameArgs(dir, true);
        args.insert(args.end(),
                    {"--autoplay", "--seconds", std::to_string(static_cast<int>(kPilotGameSeconds))});
        const RunResult r = Run(args);
        if (!r.ok) return state.SkipWithError("pilot run failed");
        state.SetIterationTime(r.wall);
        sum.wall += r.wall;
        sum.cpu += r.cpu;
        sum.peakMb = std::max(sum.peakMb, r.peakMb);
        ++runs;
    }
    if (runs == 0) return;
    const double wall = sum.wall / static_cast<double>(runs);
    state.counters["x_real"] = kPilotGameSeconds / wall;
    state.counters["x_real_steady"] = wall > startup ? kPilotGameSeconds / (wall - startup) : 0.0;
    state.counters["x_real_cpu"] = kPilotGameSeconds / (sum.cpu / static_cast<double>(runs));
    state.counters["startup_ms"] = startup * 1e3;
    state.counters["peak_MiB"] = sum.peakMb;
    state.counters["goal_x_real"] = kGoalTimesRealTime;
    state.counters["goal_peak_MiB"] = kGoalPeakMegabytes;
}
BENCHMARK(BM_PilotTwoMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One short boss level played by the pilot, headless, start-up and exit included: the first boss level
// (level 5) from a store set to it, one level to play. x_real is the level's game time (from the report)
// over the wall time of the whole process.
void BM_PilotBossLevel(benchmark::State& state) {
    double gameSeconds = 0.0, wall = 0.0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const TempDir dir;
        const RunResult set = Run({Binary(), "settings", "set", "LevelNo", "4", "--data-dir", dir.Path()});
        state.ResumeTiming();
        if (!set.ok) return state.SkipWithError("cannot store the level");
        std::vector<std::string> args = GameArgs(dir, true);
        const std::string report = dir.Path() + "/report.json";
        args.insert(args.end(), {"--autoplay", "--levels", "1", "--report", report});
        const RunResult r = Run(args);
        if (!r.ok) return state.SkipWithError("pilot run failed");
        state.SetIterationTime(r.wall);
        gameSeconds += JsonNumber(ReadFile(report), "game_time");
        wall += r.wall;
        ++runs;
    }
    if (runs == 0 || wall <= 0.0) return;
    state.counters["game_s"] = gameSeconds / static_cast<double>(runs);
    state.counters["x_real"] = gameSeconds / wall;
    state.counters["goal_x_real"] = kGoalTimesRealTime;
}
BENCHMARK(BM_PilotBossLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
