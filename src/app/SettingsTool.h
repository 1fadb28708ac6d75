// `germfall settings list | get KEY | set KEY VALUE | reset`: read and change the stored progress.
#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace gf {

class Settings;

/// Runs one settings command on an open store; returns the process exit code (0 ok, 1 key not set,
/// 2 bad input).
int RunSettingsCommand(const Options& options, Settings& settings, std::ostream& out, std::ostream& err);

}  // namespace gf
