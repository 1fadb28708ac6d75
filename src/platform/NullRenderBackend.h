// A renderer that draws nothing, for headless runs: keeps the last frame so tests can see what was shown.
#pragma once

#include "platform/RenderBackend.h"

namespace gf {

class NullRenderBackend : public RenderBackend {
public:
    /// screen: the size it reports, pixels.
    explicit NullRenderBackend(glm::vec2 screen = {1280.0f, 720.0f}) : screen_(screen) {}

    glm::vec2 ScreenSize() const override { return screen_; }
    void SetScreenSize(glm::vec2 screen) { screen_ = screen; }
    void Draw(const RenderFrame& frame) override;
    bool SaveScreenshot(const std::string&) override { return false; }
    /// An estimate: 0.55 em per character (code point), scaled by fontSize.
    float TextWidth(std::string_view text, float fontSize, bool bold) const override;

    const RenderFrame& LastFrame() const { return last_; }
    long long FramesDrawn() const { return frames_; }

private:
    glm::vec2 screen_;
    RenderFrame last_;
    long long frames_ = 0;
};

}  // namespace gf
