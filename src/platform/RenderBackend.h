// The renderer interface: draws a RenderFrame, measures text, saves the last frame as PNG.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "platform/RenderFrame.h"
#include "platform/SafeArea.h"

namespace gf {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Size of the drawing surface in pixels.
    virtual glm::vec2 ScreenSize() const = 0;
    /// Draws and presents one frame.
    virtual void Draw(const RenderFrame& frame) = 0;
    /// Writes the last drawn frame as a PNG file; false when there is none or the file cannot be written.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    /// Width in pixels of one line of UTF-8 text drawn at fontSize pixels.
    virtual float TextWidth(std::string_view text, float fontSize, bool bold) const = 0;

    /// Edges of the drawing surface that notches, rounded corners or system bars cover, in its pixels. The
    /// web backend sets them from the page's safe-area insets (CSS pixels times the pixel ratio); natively
    /// they are zero unless an option or a test sets them. The UI keeps its panels clear of them.
    const SafeInsets& SafeArea() const { return safeArea_; }
    void SetSafeArea(const SafeInsets& insets) { safeArea_ = insets; }

private:
    SafeInsets safeArea_;
};

}  // namespace gf
