// The recorded-session format: a run's seed, first scene and starting stored values, then every frame's input
// and real time step, as text lines that the replayer reads back exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputFrame.h"
#include "platform/Settings.h"

namespace gf {

/// First line of every recording; the number changes whenever a reader of the old lines would misread.
inline constexpr std::string_view kInputLogMagic = "germfall-input";
inline constexpr int kInputLogVersion = 1;

/// What a recorded run started from.
struct InputLogHeader {
    std::uint64_t seed = 0;
    /// The first scene opened; empty: the first of the list.
    std::string scene;
    /// The pilot played (its finger is part of the recorded input; a replay does not add it again).
    bool autoplay = false;
    /// The local ad service's behaviour (--ads); empty: the default.
    std::string ads;
    /// The stored values when the run began. A replay from different progress may play out differently.
    StoredMap stored;
};

/// One frame as the game consumed it.
struct RecordedFrame {
    /// The frame's real time step, seconds (0 to 0.25).
    double realSeconds = 1.0 / 60.0;
    InputFrame input;
};

struct InputLog {
    InputLogHeader header;
    std::vector<RecordedFrame> frames;
};

/// The header lines, each ending in '\n'.
std::string FormatInputLogHeader(const InputLogHeader& header);

/// Writes frames one line each, leaving out what did not change since the previous frame.
class InputLogWriter {
public:
    /// The line for one frame, ending in '\n'.
    std::string Frame(const RecordedFrame& frame);
    /// The closing line, which tells a complete recording from a truncated one.
    std::string End() const;
    std::size_t frameCount() const { return frames_; }

private:
    RecordedFrame previous_;
    std::size_t frames_ = 0;
};

/// Either the recording, or why it cannot be read ("line 12: bad touch phase 'X'").
struct ParsedInputLog {
    std::optional<InputLog> log;
    std::string error;
};

/// Reads a whole recording. Anything malformed, out of range or truncated is an error, never a guess.
ParsedInputLog ParseInputLog(std::string_view text);

/// Most frames a recording may hold: about 4.6 hours at 60 frames per second. Keeps a hostile file of idle
/// frames (2 bytes each) from taking gigabytes once read.
inline constexpr std::size_t kMaxInputLogFrames = 1'000'000;
/// Longest recording file read, bytes.
inline constexpr std::uintmax_t kMaxInputLogBytes = 128u << 20;

/// Reads and parses the file; the error names the path.
ParsedInputLog LoadInputLog(const std::string& path);

}  // namespace gf
