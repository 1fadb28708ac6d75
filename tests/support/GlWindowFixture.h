#pragma once
// A small real window with a GL context (Xvfb in CI) for tests that draw or compile shaders. Skipped where
// there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/backend/SdlWindow.h"

// Present only in sanitizer builds: the GL driver and SDL keep allocations to the end of the process
// (some inside a driver that is unloaded before the leak report, so no suppression can name it).
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace gf {

class GlWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        if (__lsan_disable) __lsan_disable();
        leakCheckOff_ = true;
        log_.SetEcho(false);
        WindowOptions options = Options();
        options.vsync = false;
        std::string error;
        window_ = OpenWindow(options, log_, &error);
        ASSERT_TRUE(window_) << error;
    }

    void TearDown() override {
        window_.reset();
        if (leakCheckOff_ && __lsan_enable) __lsan_enable();
    }

    /// The window asked for; 64×64 unless a test needs more.
    virtual WindowOptions Options() const {
        WindowOptions options;
        options.width = 64;
        options.height = 64;
        return options;
    }

    Log log_;
    std::unique_ptr<SdlWindow> window_;

private:
    bool leakCheckOff_ = false;
};

}  // namespace gf
