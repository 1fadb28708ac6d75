// One frame call dispatched to 10,000 components, beside a plain loop of 10,000 virtual calls (the limit).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

constexpr int kCount = 10000;

struct Ticker : gf::Component {
    int n = 0;
    void OnFrame() override { benchmark::DoNotOptimize(++n); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void OnFrame() = 0;
};
struct PlainTicker : PlainBase {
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
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SceneFrameDispatch);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> owned;
    std::vector<PlainBase*> list;
    for (int i = 0; i < kCount; ++i) {
        owned.push_back(std::make_unique<PlainTicker>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state)
        for (PlainBase* p : list) p->OnFrame();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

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
