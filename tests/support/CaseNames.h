// Names for parameterised cases made from how each case prints (its PrintTo), so a case reads as its values,
// "Level8_Coins10001", in the test list and in a failure, not as its index or as raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace gf::test {

/// A test name from printed text: letters and digits kept, "-" as "Minus", "." as "p", any other run of
/// characters as one "_".
inline std::string CaseName(const std::string& printed) {
    std::string name;
    bool gap = false;
    const auto put = [&](const std::string& part) {
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += part;
    };
    for (const char c : printed) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            put(std::string(1, c));
        } else if (c == '-') {
            put("Minus");
        } else if (c == '.' && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
            name += 'p';
        } else {
            gap = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

/// The name generator for INSTANTIATE_TEST_SUITE_P: the case's PrintTo made into a name.
struct PrintedName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace gf::test
