#include "app/Json.h"

#include <cmath>
#include <cstdio>
#include <fmt/format.h>

namespace gf {

std::string JsonWriter::Escape(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20)
                    out += fmt::format("\\u{:04x}", c);
                else
                    out += static_cast<char>(c);
        }
    }
    return out;
}

void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    out_ += '"';
    out_ += Escape(key);
    out_ += "\":";
    afterKey_ = true;
    return *this;
}
JsonWriter& JsonWriter::String(std::string_view s) {
    Separate();
    out_ += '"';
    out_ += Escape(s);
    out_ += '"';
    return *this;
}
JsonWriter& JsonWriter::Int(long long v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
}
JsonWriter& JsonWriter::Number(double v) {
    Separate();
    if (!std::isfinite(v))
        out_ += "null";
    else
        out_ += fmt::format("{}", v);
    return *this;
}
JsonWriter& JsonWriter::Bool(bool b) {
    Separate();
    out_ += b ? "true" : "false";
    return *this;
}

}  // namespace gf
