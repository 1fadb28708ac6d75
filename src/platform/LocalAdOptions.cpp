// LocalAdOptions: the `--ads` text parser.
#include "platform/LocalAdOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace gf {

namespace {

// Longer than any sensible test, short enough that a clock sum stays exact.
constexpr double kMaxSeconds = 3600.0;

// Keeps empty parts: "a,,b" gives "a", "" and "b", and empty text gives one empty part. The parts
// are views into text, so its characters must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Accepts a number only when it fills the whole text: "2.5" passes, while "2.5s" stops strtod
// before the end and gives nullopt.
std::optional<double> Seconds(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    // The isfinite test also stops "nan", which would slip past both range tests because every
    // ordered comparison with NaN is false.
    if (end != copy.c_str() + copy.size() || !std::isfinite(v) || v < 0.0 || v > kMaxSeconds)
        return std::nullopt;
    return v;
}

std::optional<AdResult> Result(std::string_view text) {
    if (text == "finished") return AdResult::Finished;
    if (text == "skipped") return AdResult::Skipped;
    if (text == "failed") return AdResult::Failed;
    return std::nullopt;
}

}  // namespace

bool LocalAdOptions::ReadyAtStart(std::string_view placement) const {
    return allReady || std::find(ready.begin(), ready.end(), placement) != ready.end();
}

LocalAdOptions ParseLocalAdOptions(std::string_view text, std::vector<std::string>* errors) {
    LocalAdOptions options;
    const auto fail = [errors](std::string_view part, const char* why) {
        if (errors) errors->push_back("'" + std::string(part) + "': " + why);
    };
    if (Trim(text).empty()) return options;
    // Settings apply from left to right, so a later one replaces an earlier one with the same key:
    // "load=1,load=never" ends as never. A bad part is reported and skipped, and the rest are
    // still read.
    for (std::string_view raw : Split(text, ',')) {
        const std::string_view part = Trim(raw);
        if (part.empty()) continue;
        // Only the first '=' separates key from value, so "load=1=2" has the value "1=2" and fails
        // as a number.
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            fail(part, "expected key=value");
            continue;
        }
        const std::string_view key = Trim(part.substr(0, eq));
        const std::string_view value = Trim(part.substr(eq + 1));
        if (key == "ready") {
            if (value == "all") {
                options.allReady = true;
                options.ready.clear();
            } else if (value == "none") {
                options.allReady = false;
                options.ready.clear();
            } else {
                // Names are gathered aside first, so a value without any, such as "+", leaves the
                // earlier readiness untouched. "a + b" gives "a" and "b", since each name is
                // trimmed.
                std::vector<std::string> names;
                for (std::string_view name : Split(value, '+'))
                    if (!Trim(name).empty()) names.emplace_back(Trim(name));
                if (names.empty()) {
                    fail(part, "expected all, none or placement names joined by +");
                    continue;
                }
                options.allReady = false;
                options.ready = std::move(names);
            }
        } else if (key == "result") {
            if (const auto r = Result(value))
                options.result = *r;
            else
                fail(part, "expected finished, skipped or failed");
        } else if (key == "load") {
            if (value == "never") {
                // Seconds rejects negative numbers, so no typed delay can be mistaken for this
                // mark of a load that never fills.
                options.loadSeconds = -1.0;
            } else if (const auto s = Seconds(value)) {
                options.loadSeconds = *s;
            } else {
                fail(part, "expected seconds (0 to 3600) or never");
            }
        } else if (key == "show") {
            if (const auto s = Seconds(value))
                options.showSeconds = *s;
            else
                fail(part, "expected seconds (0 to 3600)");
        } else {
            fail(part, "unknown setting (ready, result, load, show)");
        }
    }
    return options;
}

}  // namespace gf
