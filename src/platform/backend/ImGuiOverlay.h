// The UI font atlas and the screen-space UI drawn through an ImGui draw list.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/Log.h"
#include "platform/RenderFrame.h"
#include "platform/backend/FontAtlas.h"

struct ImGuiContext;
struct ImFont;
struct ImFontAtlas;
struct ImDrawListSharedData;

namespace gf {

class ImGuiOverlay {
public:
    ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;
    ~ImGuiOverlay();

    /// Starts building the font atlas (DejaVu Sans, regular and bold, at a few sizes) on a worker thread,
    /// so it overlaps the rest of the renderer's set-up. Needs no GL context. Optional: Init builds it
    /// itself when not started.
    void StartFonts();
    /// Needs a current GL 3.3 context. Takes the font atlas (falling back to ImGui's built-in font with a
    /// warning when the files are missing) and uploads it. False when the atlas or ImGui's GL side fails.
    bool Init(Log& log, std::string* error);
    /// Draws the frame's UI list into the bound framebuffer of `screen` pixels.
    void Draw(const RenderFrame& frame, glm::vec2 screen);
    /// Width in pixels of text at fontSize (widest line when it holds several).
    float TextWidth(std::string_view text, float fontSize, bool bold) const;

    /// The loaded font that draws best at size pixels.
    ImFont* Pick(float size, bool bold) const;
    /// Capital letter height over font size, and the capitals' centre below the line top over font size.
    float CapHeight() const { return capHeight_; }
    float CapCenter() const { return capCenter_; }
    /// The GL texture of the font atlas (alpha in .a, white in .rgb).
    unsigned FontTexture() const;
    ImDrawListSharedData* SharedData() const;

private:
    void DrawUi(const RenderFrame& frame, glm::vec2 screen);
    /// The worker's part: fonts added and rasterised into atlas_ (one byte a pixel), or read back from the
    /// atlas the build made where there is one.
    void BuildFonts();
    bool UploadFonts();

    // Declared before the context so it outlives it: the context shares it and does not own it.
    std::unique_ptr<ImFontAtlas> atlas_;
    std::thread fontBuilder_;
    UiFonts fonts_;
    bool prebuiltRefused_ = false;
    unsigned fontTexture_ = 0;  // GL name of the atlas: one channel, read as white with that alpha
    ImGuiContext* context_ = nullptr;
    bool glReady_ = false;
    float capHeight_ = 0.72f;  // capital letter height over font size, measured from 'H'
    float capCenter_ = 0.5f;   // centre of a capital below the line top, over font size
};

}  // namespace gf
