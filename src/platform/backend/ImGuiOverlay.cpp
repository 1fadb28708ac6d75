#include "platform/backend/ImGuiOverlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

namespace gf {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Each drawn size is scaled down from the nearest loaded size at or above it, at most by half, which keeps
// glyph edges clean without a huge atlas.
constexpr float kLoadedSizes[] = {18.0f, 36.0f, 72.0f, 144.0f};

ImU32 ToImColor(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImFont* LoadFont(ImFontAtlas& atlas, const char* path, float size) {
    ImFontConfig config;
    config.OversampleH = size < 40.0f ? 2 : 1;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    return atlas.AddFontFromFileTTF(path, size, &config);
}

}  // namespace

ImGuiOverlay::~ImGuiOverlay() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    if (glReady_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

bool ImGuiOverlay::Init(Log& log, std::string* error) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is stored
    io.LogFilename = nullptr;
    io.Fonts->TexDesiredWidth = 2048;

    const bool haveFiles = std::filesystem::exists(kRegularFont) && std::filesystem::exists(kBoldFont);
    if (!haveFiles) log.Warning("UI font files missing; falling back to the built-in font");
    for (int i = 0; i < kSizes; ++i) {
        sizes_[i] = kLoadedSizes[i];
        if (haveFiles) {
            regular_[i] = LoadFont(*io.Fonts, kRegularFont, sizes_[i]);
            bold_[i] = LoadFont(*io.Fonts, kBoldFont, sizes_[i]);
        }
        if (!regular_[i] || !bold_[i]) {
            if (!regular_[0]) regular_[0] = io.Fonts->AddFontDefault();
            regular_[i] = bold_[i] = regular_[0];
            sizes_[i] = regular_[0]->FontSize;
        }
    }
    if (!io.Fonts->Build()) {
        if (error) *error = "UI font atlas could not be built";
        return false;
    }
    if (const ImFontGlyph* h = bold_[kSizes - 1]->FindGlyph('H'); h && bold_[kSizes - 1]->FontSize > 0) {
        const float size = bold_[kSizes - 1]->FontSize;
        capHeight_ = std::max(0.1f, (h->Y1 - h->Y0) / size);
        capCenter_ = 0.5f * (h->Y0 + h->Y1) / size;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        if (error) *error = "ImGui OpenGL renderer failed to start";
        return false;
    }
    glReady_ = true;
    // Now rather than at the first frame: world texts need the atlas texture before the UI draws.
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) {
        if (error) *error = "ImGui OpenGL objects could not be made";
        return false;
    }
    return true;
}

ImFont* ImGuiOverlay::Pick(float size, bool bold) const {
    const auto& fonts = bold ? bold_ : regular_;
    for (int i = 0; i < kSizes; ++i) {
        if (sizes_[i] >= size * 0.98f) return fonts[i];
    }
    return fonts[kSizes - 1];
}

unsigned ImGuiOverlay::FontTexture() const {
    ImGui::SetCurrentContext(context_);
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(ImGui::GetIO().Fonts->TexID));
}

ImDrawListSharedData* ImGuiOverlay::SharedData() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetDrawListSharedData();
}

float ImGuiOverlay::TextWidth(std::string_view text, float fontSize, bool bold) const {
    if (text.empty() || !(fontSize > 0.0f)) return 0.0f;
    ImFont* font = Pick(fontSize, bold);
    if (!font) return 0.0f;
    return font->CalcTextSizeA(fontSize, 1e30f, 0.0f, text.data(), text.data() + text.size()).x;
}

void ImGuiOverlay::Draw(const RenderFrame& frame, glm::vec2 screen) {
    if (!glReady_) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(std::max(screen.x, 1.0f), std::max(screen.y, 1.0f));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f;  // ImGui animates nothing we use, but insists on a positive step
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    DrawUi(frame, screen);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiOverlay::DrawUi(const RenderFrame& frame, glm::vec2 screen) {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float h = screen.y;
    for (const UiDraw& ui : frame.ui) {
        const ImU32 color = ToImColor(ui.color);
        // Flip to ImGui's top-left origin.
        const ImVec2 topLeft(std::min(ui.min.x, ui.max.x), h - std::max(ui.min.y, ui.max.y));
        const ImVec2 bottomRight(std::max(ui.min.x, ui.max.x), h - std::min(ui.min.y, ui.max.y));
        switch (ui.kind) {
            case UiDraw::Kind::Rect:
                if (ui.filled) {
                    list->AddRectFilled(topLeft, bottomRight, color, ui.rounding);
                } else {
                    list->AddRect(topLeft, bottomRight, color, ui.rounding, 0, ui.thickness);
                }
                break;
            case UiDraw::Kind::Circle: {
                const ImVec2 c((topLeft.x + bottomRight.x) * 0.5f, (topLeft.y + bottomRight.y) * 0.5f);
                const float r = 0.5f * std::min(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
                if (ui.filled) {
                    list->AddCircleFilled(c, r, color, 0);
                } else {
                    list->AddCircle(c, r, color, 0, ui.thickness);
                }
                break;
            }
            case UiDraw::Kind::Line:
                list->AddLine(ImVec2(ui.min.x, h - ui.min.y), ImVec2(ui.max.x, h - ui.max.y), color,
                              ui.thickness);
                break;
            case UiDraw::Kind::Text: {
                if (ui.text.empty() || !(ui.fontSize > 0.0f)) break;
                ImFont* font = Pick(ui.fontSize, ui.bold);
                const char* begin = ui.text.data();
                const char* end = begin + ui.text.size();
                const ImVec2 extent = font->CalcTextSizeA(ui.fontSize, 1e30f, 0.0f, begin, end);
                float x = (topLeft.x + bottomRight.x - extent.x) * 0.5f;
                if (ui.align < 0) x = topLeft.x;
                if (ui.align > 0) x = bottomRight.x - extent.x;
                const float y = (topLeft.y + bottomRight.y - extent.y) * 0.5f;
                list->AddText(font, ui.fontSize, ImVec2(std::round(x), std::round(y)), color, begin, end);
                break;
            }
        }
    }
}

}  // namespace gf
