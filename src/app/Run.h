// A run of the game: opens the store and the backends, builds the engine and runs the main loop.
#pragma once

#include "app/Options.h"

namespace gf {

/// Plays (or runs headless) until the game quits or a stop condition of the options is met; writes the
/// report and screenshot asked for. Returns the exit code.
int RunGame(const Options& options);
/// `germfall settings ...` on the data dir of the options.
int RunSettings(const Options& options);

}  // namespace gf
