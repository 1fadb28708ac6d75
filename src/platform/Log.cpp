#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace gf {
namespace {

#if defined(__EMSCRIPTEN__)
// stderr in the page goes through JavaScript a byte at a time; a line handed over whole is one call.
// clang-format off
EM_JS(void, JsPrintErr, (const char* prefix, const char* text, int bytes), {
  err(UTF8ToString(prefix) + " " + UTF8ToString(text, bytes));
});
// clang-format on
#endif

void Echo(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Info ? "[info]" : "[warning]";
#if defined(__EMSCRIPTEN__)
    JsPrintErr(prefix, text.data(), static_cast<int>(text.size()));
#else
    std::fprintf(stderr, "%s %.*s\n", prefix, static_cast<int>(text.size()), text.data());
#endif
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (echo_) Echo(level, text);
    if (capacity_ == 0) return;
    if (lines_.size() == capacity_) lines_.pop_front();
    lines_.push_back({level, std::string(text)});
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

int Log::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace gf
