// The parts of a run report that two runs compare on, as canonical text, so a difference reads plainly.
#pragma once

#include <cstdio>
#include <string>

#include "support/MiniJson.h"
#include "support/RunBinary.h"

namespace gf::test {

/// JSON text with sorted keys and shortest round-trip numbers; enough to compare two values exactly.
inline std::string Canon(const Json& j) {
    switch (j.type) {
        case Json::Type::Null: return "null";
        case Json::Type::Bool: return j.b ? "true" : "false";
        case Json::Type::Number: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", j.n);
            return buf;
        }
        case Json::Type::String: return '"' + j.s + '"';
        case Json::Type::Array: {
            std::string out = "[";
            for (const Json& e : j.a) out += (out.size() > 1 ? "," : "") + Canon(e);
            return out + "]";
        }
        case Json::Type::Object: {
            std::string out = "{";
            for (const auto& [k, v] : j.o) out += (out.size() > 1 ? "," : "") + ('"' + k + "\":") + Canon(v);
            return out + "}";
        }
    }
    return "?";
}

/// The stored value under key as the report shows it; def when the key is not stored.
inline double StoredOr(const Json& report, const std::string& key, double def) {
    const Json& settings = report["settings"];
    return settings.has(key) ? settings[key].n : def;
}

/// Log lines of the given level ("info" or "warning") that contain text.
inline int CountLogLines(const Json& report, const std::string& level, const std::string& text) {
    int n = 0;
    for (const Json& line : report["log"].a)
        if (line["level"].s == level && line["text"].s.find(text) != std::string::npos) ++n;
    return n;
}

/// A headless run with a report: the process outcome and the report, when one was written.
struct ReportedRun {
    BinaryRun run;
    std::optional<Json> report;
};

inline ReportedRun RunWithReport(const std::string& args, const std::string& reportPath) {
    ReportedRun r;
    r.run = RunGermfall(args + " --report " + Quote(reportPath));
    r.report = ReadJsonFile(reportPath);
    return r;
}

}  // namespace gf::test
