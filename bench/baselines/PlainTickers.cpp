#include "baselines/PlainTickers.h"

#include <benchmark/benchmark.h>

namespace gf::bench {
namespace {

// The same work as the dispatch benchmark's component: count, and keep the count from being folded away.
struct CountingTicker : PlainTicker {
    long long n = 0;
    void OnFrame() override { benchmark::DoNotOptimize(++n); }
};

}  // namespace

std::vector<std::unique_ptr<PlainTicker>> MakePlainTickers(int count, std::size_t gapBytes,
                                                           std::vector<std::unique_ptr<char[]>>* gaps) {
    std::vector<std::unique_ptr<PlainTicker>> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(std::make_unique<CountingTicker>());
        if (gapBytes > 0 && gaps) gaps->push_back(std::make_unique<char[]>(gapBytes));
    }
    return out;
}

long long CountedCalls(const std::vector<std::unique_ptr<PlainTicker>>& tickers) {
    long long sum = 0;
    for (const auto& t : tickers) sum += static_cast<const CountingTicker&>(*t).n;
    return sum;
}

}  // namespace gf::bench
