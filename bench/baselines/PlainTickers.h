// The baseline of the dispatch benchmark: objects called through a virtual function the compiler cannot
// see through. Their classes live in PlainTickers.cpp and the loop in PlainCalls.cpp, so the loop keeps a
// real indirect call per object (with the classes in view, GCC would guess the target and inline it).
#pragma once

#include <memory>
#include <vector>

namespace gf::bench {

struct PlainTicker {
    virtual ~PlainTicker() = default;
    virtual void OnFrame() = 0;
};

/// count tickers, each allocated on its own as components are. With gapBytes, each is followed by a
/// block of that size kept in *gaps: spread over memory as a scene's components are among their objects.
std::vector<std::unique_ptr<PlainTicker>> MakePlainTickers(
    int count, std::size_t gapBytes = 0, std::vector<std::unique_ptr<char[]>>* gaps = nullptr);

/// Calls OnFrame on each, through the vtable.
void CallEach(const std::vector<PlainTicker*>& list);

/// Sum of the tickers' counts: proof that every call ran.
long long CountedCalls(const std::vector<std::unique_ptr<PlainTicker>>& tickers);

}  // namespace gf::bench
