// What a run did, for the JSON report: sounds started, level ends, adverts shown.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gf {

struct LevelEndRecord {
    int level = 0;           // the level shown to the player (stored number + 1)
    std::string result;      // "won" or "lost"
    int score = 0;
    int coins = 0;
    int shots = 0;
    int hits = 0;
    double gameTime = 0.0;   // game seconds the attempt took
};

struct AdRecord {
    std::string kind;        // "game-over", "video1", "video2", "rewarded", "all"
    std::string placement;
    std::string result;      // "failed", "skipped", "finished"
};

struct Telemetry {
    std::map<std::string, int> soundsStarted;
    std::vector<LevelEndRecord> levels;
    std::vector<AdRecord> ads;
};

}  // namespace gf
