// Checks random draws as draws: many seeded draws of a rule must cover its range, so that a constant or a
// narrowed range fails, not only a value out of bounds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace gf::test {

/// Integer draws over [lo, hi): all inside; the least within the bottom eighth of the range and the greatest
/// within the top eighth; at least half of them (or every possible value) distinct. With the fixed seeds of
/// the tests the draws are always the same, so this never flakes; the margins only make it independent of
/// the exact numbers.
inline ::testing::AssertionResult CoversRange(const std::vector<int>& draws, int lo, int hi) {
    if (draws.empty()) return ::testing::AssertionFailure() << "no draws";
    const auto [least, greatest] = std::minmax_element(draws.begin(), draws.end());
    const long long span = static_cast<long long>(hi) - lo;
    const long long margin = std::max(1LL, span / 8);
    const std::size_t distinct = std::set<int>(draws.begin(), draws.end()).size();
    const std::size_t wanted = std::min<std::size_t>(draws.size() / 2, static_cast<std::size_t>(span));
    std::string problem;
    if (*least < lo || *greatest >= hi)
        problem = "a draw out of range";
    else if (*least >= lo + margin)
        problem = "the least draw is not near the lower bound";
    else if (*greatest < hi - margin)
        problem = "the greatest draw is not near the upper bound";
    else if (distinct < wanted)
        problem = "too few distinct draws";
    if (problem.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << problem << " of [" << lo << ", " << hi << "): " << draws.size() << " draws from " << *least
           << " to " << *greatest << ", " << distinct << " distinct";
}

}  // namespace gf::test
