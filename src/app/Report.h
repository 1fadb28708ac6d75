// The JSON report of a run: scene, frames, start and frame times, stored settings, log, shown texts, objects,
// sounds, level ends, ads.
#pragma once

#include <string>

namespace gf {

class Engine;
class FrameTimes;

/// times: the run's start and frame times (start_ms, frame_ms); null leaves them out.
std::string MakeReport(Engine& engine, const FrameTimes* times = nullptr);
/// Writes the report; false (and a warning in the log) when the file cannot be written.
bool WriteReport(Engine& engine, const std::string& path, const FrameTimes* times = nullptr);

}  // namespace gf
