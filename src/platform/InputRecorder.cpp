// InputRecorder: header, one flushed line per frame, end line. InputReplayer: the recorded frames in order.
#include "platform/InputRecorder.h"

#include <cerrno>
#include <cstring>

namespace gf {

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::string& path, const InputLogHeader& header,
                                                     std::string* error) {
    // Binary mode keeps each '\n' a single byte on every platform, so the file holds the lines
    // just as they were formatted.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        if (error) *error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(std::move(file), path));
    recorder->Write(FormatInputLogHeader(header));
    // Write reports trouble only through failed_, so the header's fate is checked here. Returning
    // null destroys the recorder, and its destructor still closes the file.
    if (recorder->failed_) {
        if (error) *error = "cannot write the recording " + path;
        return nullptr;
    }
    return recorder;
}

InputRecorder::InputRecorder(std::unique_ptr<std::FILE, FileCloser> file, std::string path)
    : file_(std::move(file)), path_(std::move(path)) {}

InputRecorder::~InputRecorder() {
    Finish(nullptr);
}

void InputRecorder::Write(const std::string& text) {
    // After the first failed write nothing more is written, so no later frame can follow a gap in
    // the file.
    if (!file_ || failed_) return;
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() || std::fflush(file_.get()) != 0)
        failed_ = true;
}

void InputRecorder::Add(const InputFrame& frame, double realSeconds) {
    // Past the most a replay reads, the recording ends here and Finish says so.
    if (writer_.frameCount() >= kMaxInputLogFrames) {
        tooLong_ = true;
        return;
    }
    Write(writer_.Frame(RecordedFrame{realSeconds, frame}));
}

bool InputRecorder::Finish(std::string* error) {
    if (file_) {
        Write(writer_.End());
        // release() hands the file to fclose and leaves file_ null. The deleter therefore cannot
        // close it a second time, and a repeated Finish skips this block and only reports the
        // flags again.
        if (std::fclose(file_.release()) != 0) failed_ = true;
    }
    if (failed_ && error) *error = "the recording " + path_ + " could not be written in full";
    if (tooLong_ && !failed_ && error)
        *error = "the recording " + path_ + " stops after " + std::to_string(kMaxInputLogFrames) +
                 " frames, the most a replay plays";
    return !failed_ && !tooLong_;
}

void InputReplayer::Next(InputFrame& frame, double& realSeconds) {
    if (done()) return;
    const RecordedFrame& recorded = log_.frames[next_++];
    // Saved before the recorded frame overwrites the live one, then combined with it, so either
    // source can ask to quit.
    const bool quit = frame.quit;
    frame = recorded.input;
    frame.quit = frame.quit || quit;
    realSeconds = recorded.realSeconds;
}

}  // namespace gf
