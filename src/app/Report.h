// The JSON report of a run: scene, frames, stored settings, log, shown texts, objects, sounds, level ends, ads.
#pragma once

#include <string>

namespace gf {

class Engine;

std::string MakeReport(Engine& engine);
/// Writes the report; false (and a warning in the log) when the file cannot be written.
bool WriteReport(Engine& engine, const std::string& path);

}  // namespace gf
