// The command line: what a run of germfall was asked to do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gf {

enum class Command { Play, SettingsList, SettingsGet, SettingsSet, SettingsReset };

struct Options {
    Command command = Command::Play;
    bool headless = false;
    std::string dataDir;          // empty: the default data dir
    std::optional<std::uint64_t> seed;
    std::string scene;            // empty: the first scene of the list
    bool autoplay = false;
    int levels = 0;               // with autoplay: stop after this many level ends (0: no limit)
    double pilotSkill = 1.0;      // with autoplay: the pilot's skill, (0, 1]; 1 plays its best
    long long frames = 0;         // stop after this many frames (0: no limit)
    double seconds = 0.0;         // stop after this much game time (0: no limit)
    std::string report;
    std::string screenshot;
    std::string ads;              // behaviour of the local ad service
    std::string record;           // write the session's input here
    std::string replay;           // play a recorded session back
    int windowWidth = 1280;       // --window WxH: the window's size, or the headless screen's
    int windowHeight = 720;
    float safeArea[4] = {};       // --safe-area L,T,R,B: screen edges a notch would cover, pixels

    // settings get / set
    std::string key;
    std::string value;
    bool forceInt = false;
    bool forceFloat = false;
};

/// Result of parsing: run on, or exit at once with `exitCode` after printing `message` (to stdout when the
/// code is 0, e.g. --help, else to stderr).
struct ParseOutcome {
    bool run = true;
    int exitCode = 0;
    std::string message;
};

ParseOutcome ParseCommandLine(int argc, const char* const* argv, Options& options);

/// $XDG_DATA_HOME/germfall, else ~/.local/share/germfall, else ./germfall-data.
std::string DefaultDataDir();

}  // namespace gf
