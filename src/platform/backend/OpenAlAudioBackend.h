// The OpenAL Soft audio backend, and the choice between it and the silent one.
#pragma once

#include <memory>
#include <string_view>

#include "platform/AudioBackend.h"
#include "platform/Log.h"

namespace gf {

/// The game's sound output: the OpenAL backend on the named device (empty: the default device), or the silent
/// backend, with one info line in log, when no device opens or OpenAL would only offer its own silent output.
/// Only one OpenAL backend may be open at a time: it owns the process's current OpenAL context.
std::unique_ptr<AudioBackend> OpenAudio(Log& log, std::string_view device = {});

/// The OpenAL backend on the named device, whatever kind of output that is; nullptr when the device or its
/// context cannot be made. log must outlive the backend (it hears about sources the device cannot give).
std::unique_ptr<AudioBackend> OpenOpenAl(Log& log, std::string_view device = {});

}  // namespace gf
