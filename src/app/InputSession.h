// The --record and --replay side of a run: the recording's options, and the engine's input hooked to the
// file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/InputRecorder.h"

namespace gf {

class Engine;

class InputSession {
public:
    /// Reads the --replay file, if any, and checks it against the options (a --seed, --scene or --ads that
    /// contradicts the recording). False with a one-line reason in *error: the run exits with code 2.
    bool LoadReplay(const Options& options, std::string* error);

    /// The run's seed, first scene and ad behaviour: the recording's when replaying, else the options'.
    std::uint64_t Seed(const Options& options, std::uint64_t randomSeed) const;
    const std::string& Scene(const Options& options) const;
    const std::string& Ads(const Options& options) const;

    /// With the engine built and its first scene not yet loaded: starts the --record file, or warns when the
    /// stored progress differs from the recording's start; then hooks the engine's input. The session must
    /// outlive the engine's frames. False with a one-line reason in *error (exit code 2).
    bool Attach(const Options& options, Engine& engine, std::uint64_t seed, std::string* error);

    /// False once a replay has played its last frame.
    bool MoreFrames() const { return !replayer_ || !replayer_->done(); }

    /// After the last frame: closes the recording (false with *error when it could not be written in full),
    /// and warns when a replay stopped before its recording did.
    bool Finish(Engine& engine, std::string* error);

private:
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<InputReplayer> replayer_;
};

}  // namespace gf
