// The UI font atlas and the screen-space UI drawn through an ImGui draw list.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/RenderFrame.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawListSharedData;

namespace gf {

class ImGuiOverlay {
public:
    ImGuiOverlay() = default;
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;
    ~ImGuiOverlay();

    /// Needs a current GL 3.3 context. Loads DejaVu Sans (regular and bold) at a few sizes, falling back to
    /// ImGui's built-in font with a warning when the files are missing. False when ImGui's GL side fails.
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
    static constexpr int kSizes = 4;
    void DrawUi(const RenderFrame& frame, glm::vec2 screen);

    ImGuiContext* context_ = nullptr;
    bool glReady_ = false;
    std::array<ImFont*, kSizes> regular_{};
    std::array<ImFont*, kSizes> bold_{};
    std::array<float, kSizes> sizes_{};
    float capHeight_ = 0.72f;  // capital letter height over font size, measured from 'H'
    float capCenter_ = 0.5f;   // centre of a capital below the line top, over font size
};

}  // namespace gf
