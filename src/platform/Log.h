// The diagnostic log: info and warning lines to stderr, kept in a ring for the report and for tests.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace gf {

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    /// capacity: lines kept for the report (older ones drop out); typical 4096.
    explicit Log(std::size_t capacity = 4096) : capacity_(capacity) {}

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Write(LogLevel level, std::string_view text);

    const std::deque<LogLine>& Lines() const { return lines_; }
    /// True when some kept line equals text exactly.
    bool Contains(std::string_view text) const;
    /// Number of kept lines equal to text.
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

    /// Whether lines are echoed to stderr (on by default; tests turn it off).
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::size_t capacity_;
    std::deque<LogLine> lines_;
    bool echo_ = true;
};

}  // namespace gf
