// The report's JSON strings: every byte a stored key or a log line may hold comes out as valid UTF-8 JSON.
#include <gtest/gtest.h>

#include <string>

#include "app/Json.h"

namespace gf {
namespace {

TEST(JsonTest, StringsAreEscapedIntoValidUtf8) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text", "LevelNo", "LevelNo"},
        {"quotes, backslash and control bytes", "a\"b\\c\n\t\x01", "a\\\"b\\\\c\\n\\t\\u0001"},
        {"a NUL inside", std::string("nul\0in", 6), "nul\\u0000in"},
        {"well-formed UTF-8 of every length", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"stray bytes", std::string("\xff\x00\xfe", 3), "\\u00ff\\u0000\\u00fe"},
        {"a lone continuation byte", "a\x80z", "a\\u0080z"},
        {"a sequence cut off at the end", "ok\xe2\x82", "ok\\u00e2\\u0082"},
        {"an overlong slash", "\xc0\xaf", "\\u00c0\\u00af"},
        {"a surrogate half", "\xed\xa0\x80", "\\u00ed\\u00a0\\u0080"},
        {"past the last code point", "\xf4\x90\x80\x80", "\\u00f4\\u0090\\u0080\\u0080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonWriter::Escape(c.in), c.out);
    }
}

}  // namespace
}  // namespace gf
