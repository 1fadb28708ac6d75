// World texts (the numbers on the germs): glyphs laid out by ImGui's font code, drawn by GL facing the
// camera, optionally hidden by nearer geometry.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/RenderFrame.h"
#include "platform/backend/GlObjects.h"
#include "platform/backend/ImGuiOverlay.h"

struct ImDrawList;

namespace gf {

class WorldTextPass {
public:
    WorldTextPass();
    ~WorldTextPass();
    WorldTextPass(const WorldTextPass&) = delete;
    WorldTextPass& operator=(const WorldTextPass&) = delete;

    /// Needs a current GL context and an initialised overlay, which must outlive this pass.
    bool Init(const ImGuiOverlay& fonts, std::string* error);
    /// Draws into the bound framebuffer (its depth buffer holds the scene) of `screen` pixels, in one draw
    /// call. Returns the triangles drawn.
    long long Draw(const RenderFrame& frame, glm::vec2 screen, const glm::mat4& viewProj);

private:
    struct Vertex {
        float x, y, z;  // pixels from the top-left; NDC depth
        float u, v;
        std::uint32_t color;    // RGBA bytes
        std::uint32_t outline;  // RGBA bytes; alpha 0 for none
        float cell[4];          // the glyph's atlas rectangle: u0, v0, u1, v1
        float reach[2];         // the outline's offset in atlas units
    };
    /// Appends one quad per glyph, grown by `reach` pixels on every side when outlined.
    void AddText(const char* begin, const char* end, ImFont* font, float size, glm::vec2 pos,
                 std::uint32_t color, std::uint32_t outline, float reach, float depth);

    const ImGuiOverlay* fonts_ = nullptr;
    std::unique_ptr<ImDrawList> scratch_;
    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer vertexBuffer_, indexBuffer_;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    std::vector<std::pair<float, int>> order_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    glm::vec2 screen_{0.0f};
};

}  // namespace gf
