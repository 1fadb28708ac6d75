/*
 * Draws a frame's world-space texts as screen-facing glyph quads in one indexed draw call. Draw
 * projects and sorts the texts, works out a pixel size and depth for each, and AddText has ImGui
 * lay them out and appends widened quads to vertices_ and indices_, which are then uploaded
 * together. Init must succeed first: it builds the program, the buffers and the scratch list, and
 * keeps a pointer to the overlay whose fonts and atlas texture are used, so that overlay must
 * outlive this pass.
 */
#include "platform/backend/WorldTextPass.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "platform/CameraMath.h"
#include "platform/backend/GlProgram.h"
#include "platform/backend/GlShaders.h"

namespace gf {
namespace {

std::uint32_t Pack(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Allocates only when the data outgrows the buffer, and then at least doubles it: from 1000 bytes,
// a need of 1200 gives 2000 and a need of 5000 gives 5000. Leaves the buffer bound to target.
template <typename T>
void Upload(GLenum target, GlBuffer& buffer, std::size_t& capacity, const std::vector<T>& data) {
    const std::size_t bytes = data.size() * sizeof(T);
    glBindBuffer(target, buffer.Id());
    if (bytes > capacity) {
        capacity = std::max<std::size_t>(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

}  // namespace

WorldTextPass::WorldTextPass() = default;
WorldTextPass::~WorldTextPass() = default;

bool WorldTextPass::Init(const ImGuiOverlay& fonts, std::string* error) {
    fonts_ = &fonts;
    scratch_ = std::make_unique<ImDrawList>(fonts.SharedData());
    program_ = BuildGlProgram("world text", shaders::kTextVertex, shaders::kTextFragment, error);
    if (!program_) return false;
    vao_ = MakeGlVertexArray();
    vertexBuffer_ = MakeGlBuffer();
    indexBuffer_ = MakeGlBuffer();
    glBindVertexArray(vao_.Id());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Id());
    // The vertex array records this binding, so Draw only has to bind the vertex array to get its
    // indices. That is also why the vertex array is unbound at the end while the buffer stays
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalized, so the shader receives the packed bytes 0..255 as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, cell)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, reach)));
    glBindVertexArray(0);
    return true;
}

void WorldTextPass::AddText(const char* begin, const char* end, ImFont* font, float size, glm::vec2 pos,
                            std::uint32_t color, std::uint32_t outline, float reach, float depth) {
    // One text at a time through a scratch list keeps its 16-bit indices in range for any amount of text.
    ImDrawList& list = *scratch_;
    list._ResetForNewFrame();
    // The reset above emptied the clip and texture stacks, so both are pushed again for each text.
    // ImGui skips glyphs outside the clip rectangle; the margin of one font size keeps those at
    // the screen's edge.
    list.PushClipRect(ImVec2(-size, -size), ImVec2(screen_.x + size, screen_.y + size));
    list.PushTextureID(font->ContainerAtlas->TexID);
    list.AddText(font, size, ImVec2(pos.x, pos.y), color, begin, end);
    // Indices from the scratch list start at 0 for each text; base shifts them to where its
    // vertices begin in the shared array.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // ImGui lays out text as quads of four corners, mapped to the atlas axis by axis.
    const int quadVertices = list.VtxBuffer.Size - list.VtxBuffer.Size % 4;
    for (int q = 0; q < quadVertices; q += 4) {
        const ImDrawVert* v = &list.VtxBuffer[q];
        ImVec2 lo = v[0].pos, hi = v[0].pos, uvLo = v[0].uv, uvHi = v[0].uv;
        for (int k = 1; k < 4; ++k) {
            lo = ImVec2(std::min(lo.x, v[k].pos.x), std::min(lo.y, v[k].pos.y));
            hi = ImVec2(std::max(hi.x, v[k].pos.x), std::max(hi.y, v[k].pos.y));
            uvLo = ImVec2(std::min(uvLo.x, v[k].uv.x), std::min(uvLo.y, v[k].uv.y));
            uvHi = ImVec2(std::max(uvHi.x, v[k].uv.x), std::max(uvHi.y, v[k].uv.y));
        }
        // Atlas units per pixel on each axis. A quad 10 pixels wide that spans 0.05 of the atlas
        // gives 0.005, so moving a corner out by 2 pixels moves its texture coordinate by 0.01 and
        // the glyph keeps its scale. A quad without width or height gets 0 instead of a division
        // by zero.
        const float du = hi.x > lo.x ? (uvHi.x - uvLo.x) / (hi.x - lo.x) : 0.0f;
        const float dv = hi.y > lo.y ? (uvHi.y - uvLo.y) / (hi.y - lo.y) : 0.0f;
        const glm::vec2 middle(0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y));
        for (int k = 0; k < 4; ++k) {
            const float sx = v[k].pos.x < middle.x ? -reach : reach;
            const float sy = v[k].pos.y < middle.y ? -reach : reach;
            // Position and texture coordinate are widened together, while the cell keeps the
            // glyph's own atlas bounds from before the widening.
            vertices_.push_back({v[k].pos.x + sx,
                                 v[k].pos.y + sy,
                                 depth,
                                 v[k].uv.x + sx * du,
                                 v[k].uv.y + sy * dv,
                                 v[k].col,
                                 outline,
                                 {uvLo.x, uvLo.y, uvHi.x, uvHi.y},
                                 {reach * du, reach * dv}});
        }
    }
    for (const ImDrawIdx i : list.IdxBuffer)
        if (i < quadVertices) indices_.push_back(base + i);
}

// Returns the number of triangles drawn, 0 when nothing was.
long long WorldTextPass::Draw(const RenderFrame& frame, glm::vec2 screen, const glm::mat4& viewProj) {
    if (frame.texts.empty() || !fonts_) return 0;
    screen_ = screen;
    const CameraView& camera = frame.camera;
    // Pixels covered by one world unit at depth 1: with a 90 degree field of view and a screen
    // 1000 high, 500. The clamp keeps the tangent finite and above zero.
    const float pixelsPerUnit =
        0.5f * screen.y / std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    order_.clear();
    for (int i = 0; i < static_cast<int>(frame.texts.size()); ++i) {
        const float depth =
            WorldToScreen(camera, screen, frame.texts[static_cast<std::size_t>(i)].position).z;
        // Drops texts behind the eye or before the near plane, which also keeps the division by
        // depth below from meeting zero.
        if (depth > camera.nearPlane) order_.emplace_back(depth, i);
    }
    // Far first, so nearer numbers cover farther ones.
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    vertices_.clear();
    indices_.clear();
    const float capHeight = fonts_->CapHeight(), capCenter = fonts_->CapCenter();
    for (const auto& [depth, index] : order_) {
        const WorldTextDraw& t = frame.texts[static_cast<std::size_t>(index)];
        if (t.text.empty()) continue;
        // t.height is the height of the capitals, so it is divided by the font's cap height to get
        // the font size. At 500 pixels per unit, a height of 0.5 at depth 10 is 25 pixels; with a
        // cap height of 0.7 that is a size of about 35.7.
        const float size = t.height * pixelsPerUnit / depth / capHeight;
        if (size < 3.0f || size > screen.y * 4.0f) continue;
        float ndcDepth = -1.0f;  // in front of everything
        if (t.occluded) {
            const glm::vec3 toEye = camera.position - t.position;
            const float distance = glm::length(toEye);
            // The depth is taken from a point pulled towards the eye by depthBias, but never
            // closer than just beyond the near plane. With a near plane of 0.1 and a bias of 1, a
            // text 5 away is pulled by 1, and one 0.6 away by only 0.499.
            const float bias = std::min(t.depthBias, distance - camera.nearPlane * 1.01f);
            const glm::vec4 clip = viewProj * glm::vec4(t.position + toEye / distance * bias, 1.0f);
            if (clip.w > 0.0f) ndcDepth = std::clamp(clip.z / clip.w, -1.0f, 1.0f);
        }
        ImFont* font = fonts_->Pick(size, t.bold);
        const char* begin = t.text.data();
        const char* end = begin + t.text.size();
        const ImVec2 extent = font->CalcTextSizeA(size, 1e30f, 0.0f, begin, end);
        const glm::vec3 center = WorldToScreen(camera, screen, t.position);
        // WorldToScreen counts y from the bottom and ImGui from the top, hence the flip.
        // Subtracting capCenter * size puts the middle of the capitals, not of the whole line box,
        // on the point.
        const glm::vec2 pos(center.x - extent.x * 0.5f, (screen.y - center.y) - capCenter * size);
        // The ring: four dark copies offset diagonally by this many pixels on each axis.
        const float reach = t.outline ? 0.8f * std::max(1.0f, size * 0.06f) : 0.0f;
        // The ring's alpha follows the text's, so both fade out together.
        const std::uint32_t dark = t.outline ? Pack({0.05f, 0.05f, 0.08f, 0.85f * t.color.a}) : 0u;
        AddText(begin, end, font, size, pos, Pack(t.color), dark, reach, ndcDepth);
    }
    // Leaves before any GL state is touched when every text was skipped.
    if (indices_.empty()) return 0;

    glBindVertexArray(vao_.Id());
    Upload(GL_ARRAY_BUFFER, vertexBuffer_, vertexCapacity_, vertices_);
    Upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indexCapacity_, indices_);
    glUseProgram(program_.Id());
    glUniform2f(glGetUniformLocation(program_.Id(), "uScreen"), screen.x, screen.y);
    glUniform1i(glGetUniformLocation(program_.Id(), "uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fonts_->FontTexture());
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up as coverage instead of being
    // multiplied by the source alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Texts are tested against the scene but write no depth, so overlapping glyphs do not cut each
    // other out; the far-to-near order decides what covers what.
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    // The depth function and the vertex array binding are put back; blending, culling and the
    // depth mask stay as set above for whatever draws next.
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    return static_cast<long long>(indices_.size() / 3);
}

}  // namespace gf
