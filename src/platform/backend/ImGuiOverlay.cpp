#include "platform/backend/ImGuiOverlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/Threads.h"
#include "platform/backend/FontAtlas.h"
#include "platform/backend/GlApi.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace gf {
namespace {

#if defined(__EMSCRIPTEN__)
// In the browser the page's own script interleaves the atlas. Done here, this loop of two million pixels
// ran inside the wasm's start function (the optimiser inlines everything called once into it), which V8 then
// judged hot and recompiled whole, 84 KB of code run once, on the page's other core during the start.
constexpr bool kLumAlphaInPage = true;
// clang-format off
EM_JS(void, JsUploadLumAlpha, (const unsigned char* pixels, int width, int height), {
  const n = width * height;
  const coverage = HEAPU8.subarray(pixels, pixels + n);
  const lumAlpha = new Uint16Array(n);
  // Little-endian pairs: luminance 255, then the coverage as alpha.
  for (let i = 0; i < n; ++i) lumAlpha[i] = 0xff | (coverage[i] << 8);
  GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.LUMINANCE_ALPHA, width, height, 0, GLctx.LUMINANCE_ALPHA,
                   GLctx.UNSIGNED_BYTE, new Uint8Array(lumAlpha.buffer));
});
// clang-format on
#else
constexpr bool kLumAlphaInPage = false;
void JsUploadLumAlpha(const unsigned char*, int, int) {}
#endif

ImU32 ToImColor(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

#if defined(GF_FONT_ATLAS)
// The atlas made at build time from the same fonts by the same code (the browser has no thread to build
// it beside the start); empty when it cannot be read.
std::vector<unsigned char> ReadPrebuiltAtlas() {
    std::ifstream in(GF_FONT_ATLAS, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return bytes;
}
#endif

}  // namespace

ImGuiOverlay::ImGuiOverlay() = default;

ImGuiOverlay::~ImGuiOverlay() {
    if (fontBuilder_.joinable()) fontBuilder_.join();
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    if (glReady_) ImGui_ImplOpenGL3_Shutdown();
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    ImGui::DestroyContext(context_);
}

void ImGuiOverlay::StartFonts() {
    if (atlas_ || fontBuilder_.joinable()) return;
    atlas_ = std::make_unique<ImFontAtlas>();
    if (!kThreadsAvailable) {
        BuildFonts();
        return;
    }
    try {
        fontBuilder_ = std::thread([this] { BuildFonts(); });
    } catch (const std::system_error&) {
        BuildFonts();  // no thread to spare: build it here instead
    }
}

void ImGuiOverlay::BuildFonts() {
    // No ImGui context exists until Init, which waits for this: nothing here races with the main thread.
#if defined(GF_FONT_ATLAS)
    if (LoadFontAtlas(*atlas_, ReadPrebuiltAtlas(), fonts_)) return;
    prebuiltRefused_ = true;
#endif
    fonts_ = BuildUiFonts(*atlas_);
}

bool ImGuiOverlay::Init(Log& log, std::string* error) {
    if (!atlas_) StartFonts();
    if (fontBuilder_.joinable()) fontBuilder_.join();
    if (prebuiltRefused_) log.Warning("the prebuilt UI font atlas could not be read; building it instead");
    if (!fonts_.fromFiles) log.Warning("UI font files missing; falling back to the built-in font");
    if (!fonts_.built) {
        if (error) *error = "UI font atlas could not be built";
        return false;
    }
    const ImFont* largest = fonts_.bold[kUiFontSizes - 1];
    if (const ImFontGlyph* h = largest->FindGlyph('H'); h && largest->FontSize > 0) {
        const float size = largest->FontSize;
        capHeight_ = std::max(0.1f, (h->Y1 - h->Y0) / size);
        capCenter_ = 0.5f * (h->Y0 + h->Y1) / size;
    }
    context_ = ImGui::CreateContext(atlas_.get());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is stored
    io.LogFilename = nullptr;
    if (!ImGui_ImplOpenGL3_Init(kGles ? "#version 300 es" : "#version 330 core")) {
        if (error) *error = "ImGui OpenGL renderer failed to start";
        return false;
    }
    glReady_ = true;
    // Now rather than at the first frame: world texts need the atlas texture before the UI draws.
    if (!UploadFonts()) {
        if (error) *error = "ImGui OpenGL objects could not be made";
        return false;
    }
    return true;
}

bool ImGuiOverlay::UploadFonts() {
    // ImGui's GL backend makes the font texture from whatever atlas io.Fonts names, as RGBA: a copy four
    // times the atlas (7 MB here) that software GL then uploads, a good part of a window's start-up. It
    // gets a throwaway atlas for that; ours goes up as one channel.
    ImGuiIO& io = ImGui::GetIO();
    bool made = false;
    {
        ImFontAtlas throwaway;
        io.Fonts = &throwaway;
        made = ImGui_ImplOpenGL3_CreateDeviceObjects();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        io.Fonts = atlas_.get();
    }
    if (!made) return false;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas_->GetTexDataAsAlpha8(&pixels, &width, &height);
    if (!pixels) return false;
    // Without texture swizzles (GL ES, WebGL) the atlas goes up as luminance and alpha, sampled as
    // (1, 1, 1, coverage) like the swizzled channel: half the bytes of ImGui's RGBA copy.
    std::vector<unsigned char> lumAlpha;
    if (kGles && !kLumAlphaInPage) {
        const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        lumAlpha.resize(2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            lumAlpha[2 * i] = 255;
            lumAlpha[2 * i + 1] = pixels[i];
        }
    }
    GLint lastTexture = 0, lastAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (kLumAlphaInPage) {
        JsUploadLumAlpha(pixels, width, height);
    } else if (kGles) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, lumAlpha.data());
    } else {
#if !defined(GF_GLES)
        // Sampled as (1, 1, 1, coverage), what the RGBA copy would have held.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_)));
    // The glyphs stay; the pixels now live in the texture.
    atlas_->ClearTexData();
    return true;
}

ImFont* ImGuiOverlay::Pick(float size, bool bold) const {
    const auto& fonts = bold ? fonts_.bold : fonts_.regular;
    for (int i = 0; i < kUiFontSizes; ++i) {
        if (fonts_.sizes[i] >= size * 0.98f) return fonts[i];
    }
    return fonts[kUiFontSizes - 1];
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
