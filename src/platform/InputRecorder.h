// InputRecorder and InputReplayer: a session's input written to a file as it is played, and read back in
// place of the live input.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/InputLog.h"

namespace gf {

class InputRecorder {
public:
    /// Creates (or empties) the file at path and writes the header. Null, with the reason in *error, when the
    /// file cannot be written.
    static std::unique_ptr<InputRecorder> Create(const std::string& path, const InputLogHeader& header,
                                                 std::string* error);
    /// Finishes the recording when Finish was not called.
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Appends one frame, up to kMaxInputLogFrames. Each frame reaches the system at once, so a game that
    /// dies keeps what it played (that file has no end line; the replayer refuses it as truncated).
    void Add(const InputFrame& frame, double realSeconds);
    /// Writes the end line and closes the file. False, with the reason in *error (may be null), when any
    /// write failed. Idempotent.
    bool Finish(std::string* error);
    std::size_t frameCount() const { return writer_.frameCount(); }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    InputRecorder(std::unique_ptr<std::FILE, FileCloser> file, std::string path);
    void Write(const std::string& text);

    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string path_;
    InputLogWriter writer_;
    bool failed_ = false;
    bool tooLong_ = false;
};

class InputReplayer {
public:
    explicit InputReplayer(InputLog log) : log_(std::move(log)) {}

    const InputLogHeader& header() const { return log_.header; }
    const std::vector<RecordedFrame>& frames() const { return log_.frames; }
    std::size_t frameCount() const { return log_.frames.size(); }
    std::size_t framesPlayed() const { return next_; }
    bool done() const { return next_ >= log_.frames.size(); }

    /// Puts the next recorded frame and its real step in place of the live ones. A live quit request (the
    /// window closed) is kept, so a replay shown in a window can be stopped. Past the end, changes nothing.
    void Next(InputFrame& frame, double& realSeconds);

private:
    InputLog log_;
    std::size_t next_ = 0;
};

}  // namespace gf
