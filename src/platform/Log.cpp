#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace gf {

void Log::Write(LogLevel level, std::string_view text) {
    if (echo_) {
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Info ? "[info]" : "[warning]",
                     static_cast<int>(text.size()), text.data());
    }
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
