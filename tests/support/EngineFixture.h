// A headless engine with a fixed seed and an in-memory store, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/SharedValues.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"

namespace gf::test {

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(EngineBackends backends = {}) {
        ResetSharedValues();
        EngineConfig config;
        config.seed = 1234;
        config.headless = true;
        config.echoLog = false;
        engine = std::make_unique<Engine>(config, std::move(backends));
        engine->renderEnabled = false;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    /// Runs frames until `seconds` of game time have passed (at least one frame).
    void RunFor(double seconds) {
        const double until = engine->time().clock + seconds - 1e-9;
        do engine->RunFrame();
        while (engine->time().clock < until);
    }
    /// Runs frames until `seconds` of real time have passed: for what runs while game time stands still
    /// (a shown ad, a time scale of 0).
    void RunForReal(double seconds) {
        const double until = engine->time().realClock + seconds - 1e-9;
        do engine->RunFrame();
        while (engine->time().realClock < until);
    }
    Scene& scene() { return engine->scene(); }
    GameObject& Make(const std::string& name = "object") { return engine->scene().CreateObject(name); }

    std::unique_ptr<Engine> engine;
};

}  // namespace gf::test
