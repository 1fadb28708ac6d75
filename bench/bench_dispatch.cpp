// One frame call dispatched to 10,000 components, beside a loop of 10,000 real virtual calls (the limit: our
// dispatch within 1.5 times of it).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "baselines/PlainTickers.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

constexpr int kCount = 10000;

struct Ticker : gf::Component {
    int n = 0;
    void OnFrame() override { benchmark::DoNotOptimize(++n); }
};

void BM_SceneFrameDispatch(benchmark::State& state) {
    gf::EngineConfig config;
    config.echoLog = false;
    gf::Engine engine(config, {});
    engine.renderEnabled = false;
    for (int i = 0; i < kCount; ++i) engine.scene().CreateObject("t").AddComponent<Ticker>();
    engine.RunFrame();  // start calls
    for (auto _ : state) engine.scene().RunFrames();
    // Every call ran: one per component per pass, beside the one of the frame above.
    long long calls = 0;
    for (const auto& o : engine.scene().objects()) calls += o->GetComponent<Ticker>()->n;
    if (calls != (static_cast<long long>(state.iterations()) + 1) * kCount)
        state.SkipWithError("the scene skipped calls");
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SceneFrameDispatch);

// The limit's baseline: the tickers' classes are in another translation unit and the loop is out of line,
// so each call is a load of the object's vtable and an indirect call (see `objdump -d` of CallEach).
// gap: bytes allocated after each ticker. 0 packs them (the limit); a scene's components sit among their
// objects' other allocations, so gap 400 shows what the same calls cost spread as ours are.
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<char[]>> gaps;
    const auto owned = gf::bench::MakePlainTickers(kCount, static_cast<std::size_t>(state.range(0)), &gaps);
    std::vector<gf::bench::PlainTicker*> list;
    for (const auto& t : owned) list.push_back(t.get());
    for (auto _ : state) gf::bench::CallEach(list);
    // Every call ran: the tickers counted them.
    if (gf::bench::CountedCalls(owned) != static_cast<long long>(state.iterations()) * kCount)
        state.SkipWithError("the baseline skipped calls");
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop)->ArgName("gap")->Arg(0)->Arg(400);

void BM_WholeEmptyFrame10k(benchmark::State& state) {
    gf::EngineConfig config;
    config.echoLog = false;
    gf::Engine engine(config, {});
    engine.renderEnabled = false;
    for (int i = 0; i < kCount; ++i) engine.scene().CreateObject("t").AddComponent<Ticker>();
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
}
BENCHMARK(BM_WholeEmptyFrame10k);

}  // namespace

BENCHMARK_MAIN();
