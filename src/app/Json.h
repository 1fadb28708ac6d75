// A small JSON writer for the run report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gf {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    /// The member name inside an object; the value follows.
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view s);
    JsonWriter& Int(long long v);
    /// Non-finite numbers are written as null (JSON has no NaN).
    JsonWriter& Number(double v);
    JsonWriter& Bool(bool b);
    const std::string& str() const { return out_; }

    static std::string Escape(std::string_view s);

private:
    void Separate();
    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

}  // namespace gf
