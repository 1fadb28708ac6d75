// A small JSON reader for tests that look at the run report.
#pragma once

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf::test {

// One parsed value: type tells which of the other members holds the content. The rest keep their
// defaults, so false and null both have b false and only type tells them apart.
struct Json {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Json> a;
    std::map<std::string, Json> o;

    const Json& operator[](const std::string& key) const {
        // A missing key gives this shared Null instead of throwing or inserting, so a chain such
        // as r["x"]["y"] can be read without checks; has() tells an absent key from a null one.
        static const Json kNull;
        auto it = o.find(key);
        return it == o.end() ? kNull : it->second;
    }
    // Unlike a lookup by key, an index past the end throws std::out_of_range.
    const Json& operator[](std::size_t i) const { return a.at(i); }
    bool has(const std::string& key) const { return o.count(key) != 0; }
    std::size_t size() const { return type == Type::Array ? a.size() : o.size(); }
};

class JsonParser {
public:
    explicit JsonParser(const std::string& text) : t_(text) {}
    // Succeeds only when one value fills the whole text apart from white space: "1 2" parses the
    // 1, stops at the 2 and gives nullopt.
    std::optional<Json> Parse() {
        Json j;
        if (!Value(j)) return std::nullopt;
        Skip();
        if (i_ != t_.size()) return std::nullopt;
        return j;
    }

private:
    void Skip() {
        while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
    }
    // Moves i_ on only after a full match, so Value can try one word after another from the same
    // place.
    bool Lit(const char* w) {
        const std::string word(w);
        if (t_.compare(i_, word.size(), word) != 0) return false;
        i_ += word.size();
        return true;
    }
    bool Str(std::string& out) {
        // At the end of the text t_[i_] reads the terminating null character, which std::string
        // allows, so the test simply fails. Value relies on the same when it looks for brackets
        // and commas.
        if (t_[i_] != '"') return false;
        ++i_;
        while (i_ < t_.size() && t_[i_] != '"') {
            char c = t_[i_++];
            if (c == '\\') {
                if (i_ >= t_.size()) return false;
                const char e = t_[i_++];
                switch (e) {
                    case 'n':
                        out += '\n';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 'u':
                        if (i_ + 4 > t_.size()) return false;
                        out += static_cast<char>(std::strtol(t_.substr(i_, 4).c_str(), nullptr, 16));
                        i_ += 4;
                        break;
                    default:
                        out += e;
                }
            } else {
                out += c;
            }
        }
        if (i_ >= t_.size()) return false;
        ++i_;
        return true;
    }
    bool Value(Json& j) {
        Skip();
        if (i_ >= t_.size()) return false;
        const char c = t_[i_];
        if (c == '{') {
            j.type = Json::Type::Object;
            ++i_;
            Skip();
            if (t_[i_] == '}') return ++i_, true;
            for (;;) {
                Skip();
                std::string key;
                if (!Str(key)) return false;
                Skip();
                if (t_[i_++] != ':') return false;
                if (!Value(j.o[key])) return false;
                Skip();
                if (t_[i_] == ',') {
                    // A comma has to be followed by another key, so {"a":1,} fails in Str.
                    ++i_;
                    continue;
                }
                if (t_[i_] == '}') return ++i_, true;
                return false;
            }
        }
        if (c == '[') {
            j.type = Json::Type::Array;
            ++i_;
            Skip();
            if (t_[i_] == ']') return ++i_, true;
            for (;;) {
                // The element is parsed in place. Nested arrays grow their own vectors, so the
                // reference to back() stays valid meanwhile.
                j.a.emplace_back();
                if (!Value(j.a.back())) return false;
                Skip();
                if (t_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (t_[i_] == ']') return ++i_, true;
                return false;
            }
        }
        if (c == '"') {
            j.type = Json::Type::String;
            return Str(j.s);
        }
        if (Lit("true")) return j.type = Json::Type::Bool, j.b = true, true;
        if (Lit("false")) return j.type = Json::Type::Bool, true;
        if (Lit("null")) return true;
        char* end = nullptr;
        j.n = std::strtod(t_.c_str() + i_, &end);
        // Nothing was consumed: unknown characters end up here, and so does the ] after a trailing
        // comma.
        if (end == t_.c_str() + i_) return false;
        j.type = Json::Type::Number;
        i_ = static_cast<std::size_t>(end - t_.c_str());
        return true;
    }
    // A reference, not a copy, so the text has to outlive the parser.
    const std::string& t_;
    std::size_t i_ = 0;
};

}  // namespace gf::test
