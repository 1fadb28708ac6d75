// The desktop window: SDL2 window and OpenGL 3.3 context, input gathering, and the GL renderer inside it.
// Holds no SDL types, so the app and benchmarks can include it.
#pragma once

#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/Window.h"

namespace gf {

class GlRenderer;

struct WindowOptions {
    int width = 1280;  // window size in screen points
    int height = 720;
    std::string title = "Germfall";
    bool vsync = true;
    // Below 0: 4x on graphics hardware, none on a software renderer such as llvmpipe (where 4x about
    // doubles the frame time). Falls back to fewer, or none, when the driver offers less.
    int msaaSamples = -1;
    /// Share of the window the 3D scene is drawn at (see GlRendererOptions::sceneScale).
    float sceneScale = 0.0f;
    bool fullscreen = false;
};

class SdlWindow : public Window {
public:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    ~SdlWindow() override;

    InputFrame Poll() override;
    RenderBackend& Renderer() override;
    void SetTitle(std::string_view title) override;
    void SetCursorVisible(bool visible) override;
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override;
    bool OpenUrl(const std::string& url) override;

    /// The concrete renderer, for figures such as the sample count and a bare clear-and-present.
    GlRenderer& Gl();

private:
    std::unique_ptr<Impl> impl_;
};

/// Opens a window with a GL context and renderer. Returns null and explains in *error when SDL, the
/// display or OpenGL 3.3 is not available. Only one window at a time.
std::unique_ptr<SdlWindow> OpenWindow(const WindowOptions& options, Log& log, std::string* error);

}  // namespace gf
