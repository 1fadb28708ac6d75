// Game and real time of the running frame.
#pragma once

namespace gf {

struct Time {
    /// Game seconds of this frame (0 while the time scale is 0); inside a physics tick, the step length.
    float frameTime = 0.0f;
    /// Length of one physics step in game seconds.
    float stepLength = 0.02f;
    /// Game clock: sum of game frame times since the engine started.
    double clock = 0.0;
    /// Real seconds of this frame (1/60 headless).
    float realFrameTime = 0.0f;
    /// Real clock since the engine started.
    double realClock = 0.0;
    /// Multiplier from real to game time; 0 stops game time (pause).
    float timeScale = 1.0f;
    /// Frames per second the main loop aims for.
    int targetFrameRate = 60;
    /// Frames run so far.
    long long frameCount = 0;
};

}  // namespace gf
