// Test help for the advertising services: an engine whose local ad service follows a spec, a listener that
// records the notices, and a look at the test ad on screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AdServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace gf::test {

/// A fresh headless engine (seed 1234, in-memory store) whose local ad service follows `spec`.
inline std::unique_ptr<Engine> MakeAdsEngine(const std::string& spec) {
    EngineConfig config;
    config.seed = 1234;
    config.headless = true;
    config.echoLog = false;
    config.ads = spec;
    auto engine = std::make_unique<Engine>(config, EngineBackends{});
    engine->renderEnabled = false;
    return engine;
}

/// Every notice as a line: "ready video", "error <text>", "start video", "finish video finished".
struct RecordingAdListener : AdListener {
    std::vector<std::string> notices;
    void OnAdReady(const std::string& p) override { notices.push_back("ready " + p); }
    void OnAdError(const std::string& m) override { notices.push_back("error " + m); }
    void OnAdStart(const std::string& p) override { notices.push_back("start " + p); }
    void OnAdFinish(const std::string& p, AdResult r) override {
        notices.push_back("finish " + p + " " + AdResultName(r));
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& s : notices) n += s == line;
        return n;
    }
};

/// The test ad on screen, or null.
inline GameObject* TestAdOnScreen(Engine& engine) {
    GameObject* card = engine.scene().Find("testAd");
    return card && !card->removing() && card->activeInHierarchy() ? card : nullptr;
}

/// Text of a label under the test ad, or "" when absent.
inline std::string TestAdText(Engine& engine, const char* path) {
    GameObject* card = TestAdOnScreen(engine);
    GameObject* part = card ? card->FindChild(path) : nullptr;
    const Label* label = part ? part->GetComponent<Label>() : nullptr;
    return label ? label->text : "";
}

}  // namespace gf::test
