#include "platform/backend/SdlWindow.h"

#include <SDL.h>

#include "platform/backend/GlApi.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>

#include "platform/backend/GlRenderer.h"
#include "platform/backend/SdlKeys.h"
#include "platform/backend/TouchTracker.h"
#include "platform/backend/WebPage.h"
#include "platform/backend/WindowIcon.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>

#include "platform/CanvasScale.h"
#endif

namespace gf {

struct SdlWindow::Impl {
    Log* log = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    std::unique_ptr<GlRenderer> renderer;
    TouchTracker touches;
    glm::vec2 mouse{0.0f};
    bool mouseDown[3] = {false, false, false};
    bool fullscreen = false;

    ~Impl() {
        renderer.reset();  // its GL objects need the context alive
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    glm::ivec2 DrawableSize() const {
#if defined(__EMSCRIPTEN__)
        return web::CanvasBuffer();  // the page sizes the canvas's buffer, not SDL
#else
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {w, h};
#endif
    }

#if defined(__EMSCRIPTEN__)
    CanvasScale canvasScale;
    Uint64 lastPoll = 0;
    bool hidden = false;
    glm::vec4 safeCss{0.0f};

    glm::ivec2 SizeCanvas() {
        return web::SetCanvasBuffer(canvasScale.Buffer(web::CanvasCssPixels(CanvasScale::kMaxPixelRatio)));
    }

    // The canvas's buffer follows its CSS size times the capped pixel ratio and the render scale; the
    // renderer's safe area follows the page's insets.
    void FitCanvas() {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (lastPoll != 0)
            canvasScale.Update(static_cast<double>(now - lastPoll) /
                               static_cast<double>(SDL_GetPerformanceFrequency()));
        lastPoll = now;
        const glm::ivec2 buffer = SizeCanvas();
        const glm::vec4 inset = web::SafeAreaCss();
        if (inset != safeCss && renderer) {
            safeCss = inset;
            double cssW = 0, cssH = 0;
            emscripten_get_element_css_size("#canvas", &cssW, &cssH);
            const float k = cssW > 0 ? static_cast<float>(buffer.x / cssW) : 1.0f;
            renderer->SetSafeArea({inset.x * k, inset.y * k, inset.z * k, inset.w * k});
        }
    }
#endif

    // SDL reports the mouse in window points, top-left origin; the game wants drawable pixels from the
    // bottom-left (they differ on high-DPI screens).
    glm::vec2 MouseToPixels(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const glm::vec2 drawable(DrawableSize());
        const glm::vec2 scale(w > 0 ? drawable.x / static_cast<float>(w) : 1.0f,
                              h > 0 ? drawable.y / static_cast<float>(h) : 1.0f);
        return {static_cast<float>(x) * scale.x, drawable.y - static_cast<float>(y) * scale.y};
    }

    void ApplyFullscreen(bool on) {
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
            fullscreen = on;
        } else {
            log->Warning(std::string("fullscreen switch failed: ") + SDL_GetError());
        }
    }
};

namespace {

int MouseIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

void AddOnce(std::vector<Key>& keys, Key key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

// The window manager scales it for the title bar and the task switcher.
constexpr int kIconSize = 64;

// SDL opens an X input method, and X11's own reads the locale's whole compose table for it: about 15 ms of
// the start. The game takes no typed text, so it gets an empty table; the variable is put back at once,
// so programs the game starts (a browser for a link) see the player's own.
bool StartVideo() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // A table the player chose is kept.
    const bool own = std::getenv("XCOMPOSEFILE") != nullptr;
    if (!own) setenv("XCOMPOSEFILE", "/dev/null", 1);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!own) unsetenv("XCOMPOSEFILE");
    return started;
#else
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
#endif
}

void SetGermIcon(SDL_Window* window) {
    std::vector<std::uint8_t> pixels = MakeGermIcon(kIconSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                           kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;                // only a missing picture in the title bar
    SDL_SetWindowIcon(window, icon);  // copies the pixels
    SDL_FreeSurface(icon);
}

}  // namespace

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

RenderBackend& SdlWindow::Renderer() {
    return *impl_->renderer;
}
GlRenderer& SdlWindow::Gl() {
    return *impl_->renderer;
}

void SdlWindow::SetTitle(std::string_view title) {
    SDL_SetWindowTitle(impl_->window, std::string(title).c_str());
}

void SdlWindow::SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen != impl_->fullscreen) impl_->ApplyFullscreen(fullscreen);
}

bool SdlWindow::Fullscreen() const {
    return impl_->fullscreen;
}

bool SdlWindow::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    impl_->log->Warning("cannot open " + url + ": " + SDL_GetError());
    return false;
}

InputFrame SdlWindow::Poll() {
    Impl& s = *impl_;
    InputFrame in;
    s.touches.BeginFrame();
#if defined(__EMSCRIPTEN__)
    s.FitCanvas();
    // A hidden page is a window without focus: the level pauses (the page silences the sound).
    if (const bool hidden = web::PageHidden(); hidden != s.hidden) {
        s.hidden = hidden;
        (hidden ? in.focusLost : in.focusGained) = true;
        if (hidden) s.touches.EndAll();
    }
#endif
    const glm::vec2 drawable(s.DrawableSize());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                in.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) in.quit = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) in.focusGained = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // No up events will arrive for what is held now.
                    in.focusLost = true;
                    s.touches.EndAll();
                    for (int b = 0; b < 3; ++b) {
                        if (s.mouseDown[b]) in.mouseReleased[b] = true;
                        s.mouseDown[b] = false;
                    }
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat != 0) break;
                if (const auto key = KeyFor(e.key.keysym.scancode)) {
                    AddOnce(in.keysPressed, *key);
                    if (*key == Key::F11) s.ApplyFullscreen(!s.fullscreen);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) s.mouse = s.MouseToPixels(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int b = MouseIndex(e.button.button);
                if (b < 0 || e.button.which == SDL_TOUCH_MOUSEID) break;
                s.mouse = s.MouseToPixels(e.button.x, e.button.y);
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down && !s.mouseDown[b]) in.mousePressed[b] = true;
                if (!down && s.mouseDown[b]) in.mouseReleased[b] = true;
                s.mouseDown[b] = down;
                break;
            }
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    in.mouseWheel += glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are normalised to the window with a top-left origin.
                const glm::vec2 p(e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y);
                const std::int64_t id = e.tfinger.fingerId;
                if (e.type == SDL_FINGERDOWN) s.touches.Down(id, p);
                if (e.type == SDL_FINGERMOTION) s.touches.Move(id, p);
                if (e.type == SDL_FINGERUP) s.touches.Up(id, p);
                break;
            }
            default:
                break;
        }
    }
    in.touches = s.touches.Touches();
    in.mouse = s.mouse;
    std::copy(std::begin(s.mouseDown), std::end(s.mouseDown), std::begin(in.mouseDown));
    int count = 0;
    const Uint8* held = SDL_GetKeyboardState(&count);
    for (const KeyBinding& b : kKeyBindings) {
        if (static_cast<int>(b.scancode) < count && held[b.scancode]) AddOnce(in.keysHeld, b.key);
    }
    in.screenSize = glm::vec2(s.DrawableSize());
    return in;
}

std::unique_ptr<SdlWindow> OpenWindow(const WindowOptions& options, Log& log, std::string* error) {
    auto fail = [error](std::string message) -> std::unique_ptr<SdlWindow> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    // Software GL allocates and frees multi-megabyte buffers every frame; glibc would return them to
    // the system each time (mmap / trim), which costs as much as drawing. Keep them in the heap.
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif

    // Touches are touches and clicks are clicks: the game handles both itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    auto impl = std::make_unique<SdlWindow::Impl>();
    impl->log = &log;
    if (!StartVideo()) return fail(std::string("SDL video: ") + SDL_GetError());
    impl->videoStarted = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Multisampling, when used, lives in an offscreen target that resolves into the window; without it
    // the renderer draws straight into the window and needs its depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // In the browser the canvas's buffer is sized by FitCanvas, which caps the pixel ratio.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (kGles ? 0 : SDL_WINDOW_ALLOW_HIGHDPI);
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!impl->window) return fail(std::string("SDL window: ") + SDL_GetError());
    impl->fullscreen = options.fullscreen;
#if defined(__EMSCRIPTEN__)
    // The drawing buffer is made at its final size with the context, not made at the window's and then
    // made again by the first frame.
    impl->SizeCanvas();
#endif
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) return fail(std::string("OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(impl->window, impl->context);
    web::MarkStart("context");
#if !defined(GF_GLES)
    if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is not available");
#endif
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        log.Info("vsync unavailable; the frame-rate cap alone paces frames");
    }

    SDL_Window* window = impl->window;
    // The icon is drawn after the second frame is shown: it costs about 10 ms, which the first frame, the
    // end of the start, should not wait for.
    auto swap = [window, swaps = 0]() mutable {
        SDL_GL_SwapWindow(window);
        if (swaps < 2 && ++swaps == 2) SetGermIcon(window);
    };
    impl->renderer =
        std::make_unique<GlRenderer>([s = impl.get()] { return s->DrawableSize(); }, std::move(swap));
    GlRendererOptions rendererOptions;
    rendererOptions.msaaSamples = options.msaaSamples;
    rendererOptions.sceneScale = options.sceneScale;
    int depthBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    rendererOptions.windowHasDepth = depthBits >= 16;
    std::string detail;
    if (!impl->renderer->Init(rendererOptions, log, &detail)) return fail("renderer: " + detail);

    const glm::ivec2 size = impl->DrawableSize();
    log.Info("window " + std::to_string(size.x) + "x" + std::to_string(size.y) + ", " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
             std::to_string(impl->renderer->Samples()) + "x MSAA" +
             (impl->renderer->Offscreen() ? ", offscreen" : ""));
    return std::make_unique<SdlWindow>(std::move(impl));
}

}  // namespace gf
