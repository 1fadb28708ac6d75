// The OpenGL 3.3 renderer: sky, instanced lit meshes, lines, billboards, world texts, then the UI via ImGui.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/backend/GlFrameTarget.h"
#include "platform/backend/GlMeshCache.h"
#include "platform/backend/GlObjects.h"
#include "platform/backend/GlSceneTarget.h"
#include "platform/backend/ImGuiOverlay.h"
#include "platform/backend/RenderScale.h"
#include "platform/backend/WorldTextPass.h"

namespace gf {

struct GlRendererOptions {
    // Below 0: 4 on graphics hardware, none on a software renderer (where 4x costs about twice the frame).
    // 0 or 1: none. Lowered to what the driver offers.
    int msaaSamples = -1;
    bool windowHasDepth = true;  // false: every frame goes through an offscreen target, which has one
    // Share of the window's width and height the 3D scene is drawn at before it is stretched to the
    // window (the UI is always drawn at full size). 0: full size on graphics hardware; on a software
    // renderer it drops by itself while drawing takes too long (RenderScale). Above 0: fixed.
    float sceneScale = 0.0f;
};

/// What the last drawn frame cost the driver, for benchmarks and tuning.
struct GlFrameStats {
    int drawCalls = 0;
    long long triangles = 0;  // world triangles, after level-of-detail choice (UI not counted)
    int meshInstances = 0;
    float sceneScale = 1.0f;  // share of the window's width and height the scene was drawn at
    double drawMs = 0.0;      // wall time of Draw, swap included
};

class GlRenderer : public RenderBackend {
public:
    /// drawableSize reports the window's size in pixels; present shows the finished frame (buffer swap).
    /// Without multisampling it draws straight into the window, which then needs a depth buffer.
    GlRenderer(std::function<glm::ivec2()> drawableSize, std::function<void()> present);
    ~GlRenderer() override;

    /// Needs the window's GL 3.3 core context current. False (with *error) when shaders or buffers fail.
    bool Init(const GlRendererOptions& options, Log& log, std::string* error);

    glm::vec2 ScreenSize() const override;
    void Draw(const RenderFrame& frame) override;
    bool SaveScreenshot(const std::string& pngPath) override;
    float TextWidth(std::string_view text, float fontSize, bool bold) const override;

    /// Samples per pixel in use (0: no multisampling).
    int Samples() const { return samples_; }
    /// Whether frames are drawn offscreen and then copied to the window.
    bool Offscreen() const { return offscreen_; }
    const GlFrameStats& LastFrameStats() const { return stats_; }
    /// Clears the window and presents without drawing anything: the cost floor of one frame.
    void PresentBlank();

private:
    // One per drawn mesh instance, laid out as the mesh shader's instance attributes.
    struct Instance {
        float model[16];
        float normalMatrix[9];
        float color[4];
        float material[2];
        float pad;
    };
    struct Batch {
        const GlMesh* mesh;
        std::size_t first;  // into instances_
        std::size_t count;
        bool mirrored;   // negative scale: the outside winds the other way
        bool perVertex;  // lit per vertex: faceted meshes, and matte ones (see kMatteSpecular)
        float nearest;   // depth of its nearest instance's front along the view, in world units
    };

    /// Draws frame into the bound framebuffer of the given size.
    void Render(const RenderFrame& frame, glm::ivec2 size);
    /// The 3D part of Render: sky, meshes, lines, billboards, world texts.
    void RenderScene(const RenderFrame& frame, glm::ivec2 size);
    /// The scene's size in pixels for a window of the given size.
    glm::ivec2 SceneSize(glm::ivec2 window) const;
    void SetLighting(const GlProgram& program, const RenderFrame& frame, const glm::mat4& viewProj);
    void MakeSkyDome();
    void DrawSky(const RenderFrame& frame, const glm::mat4& viewProj);
    void DrawMeshes(const RenderFrame& frame, glm::vec2 screen, const glm::mat4& viewProj);
    void DrawLines(const RenderFrame& frame, const glm::mat4& viewProj);
    void DrawBillboards(const RenderFrame& frame, const glm::mat4& viewProj);
    /// Appends the opaque or the transparent draws to instances_ and batches_, choosing each mesh's level
    /// of detail by its size on screen.
    void CollectBatches(const RenderFrame& frame, bool transparent, float pixelsPerUnit);
    void DrawBatches(std::size_t firstBatch, std::size_t endBatch);
    void Count(long long triangles) {
        ++stats_.drawCalls;
        stats_.triangles += triangles;
    }
    template <typename T>
    void Upload(GlBuffer& buffer, std::size_t& capacity, const std::vector<T>& data);

    std::function<glm::ivec2()> drawableSize_;
    std::function<void()> present_;
    Log* log_ = nullptr;
    GlRendererOptions options_;

    GlProgram skyProgram_, meshProgram_, facetedProgram_, colorProgram_, billboardProgram_;
    GlVertexArray skyVao_, colorVao_, billboardVao_;
    GlBuffer skyVertices_, skyIndices_, instanceBuffer_, colorBuffer_, billboardBuffer_;
    GLsizei skyIndexCount_ = 0;
    std::size_t instanceCapacity_ = 0, colorCapacity_ = 0, billboardCapacity_ = 0;
    GlMeshCache meshes_;
    int samples_ = 0;
    bool offscreen_ = false;  // frames draw into target_, then go to the window by a blit
    bool warnedOffscreenLost_ = false;
    GlFrameTarget target_;
    // Drawn at a smaller scale, the scene goes into sceneTarget_ and is stretched to the window.
    GlSceneTarget sceneTarget_;
    RenderScale scale_;
    bool dynamicScale_ = false;
    // A screenshot draws the kept copy of the last frame again, offscreen: reading the window back after
    // the swap is not reliable, and keeping every frame offscreen would cost a full-screen copy each.
    RenderFrame lastFrame_;
    bool hasFrame_ = false;
    std::unique_ptr<ImGuiOverlay> overlay_;
    std::unique_ptr<WorldTextPass> worldText_;  // uses overlay_'s fonts: declared after it, destroyed first
    std::uint64_t frameCount_ = 0;
    // On software GL: the world triangles after which a flush hands the queued draws to the rasteriser
    // threads (0: never). Until a flush they sit idle while this thread bins the whole scene.
    long long flushEveryTriangles_ = 0;
    long long trianglesSinceFlush_ = 0;
    GlFrameStats stats_;
    bool ready_ = false;

    // Scratch storage reused every frame: no allocation once the scene's size has been seen.
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<std::pair<float, std::uint32_t>> order_;  // by depth
    struct MeshOrder {
        std::uint64_t key;
        std::uint32_t index;                      // into the frame's meshes
        float front;                              // depth of its bounding sphere's front, world units
        const std::shared_ptr<const Mesh>* mesh;  // the level of detail chosen
    };
    std::vector<MeshOrder> meshOrder_;
    std::vector<float> colorVertices_;
    std::vector<float> billboardVertices_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace gf
