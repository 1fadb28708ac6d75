// The window interface: input each frame, the renderer that draws into it, and desktop services.
#pragma once

#include <string>
#include <string_view>

#include "platform/InputFrame.h"
#include "platform/RenderBackend.h"

namespace gf {

class Window {
public:
    virtual ~Window() = default;

    /// Collects the input that arrived since the last call. F11 toggles fullscreen inside this call.
    virtual InputFrame Poll() = 0;
    virtual RenderBackend& Renderer() = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool Fullscreen() const = 0;
    /// Opens a web address in the system browser; false when the system refuses.
    virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace gf
