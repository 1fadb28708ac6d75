#include "platform/backend/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "platform/CameraMath.h"
#include "platform/SteadyNow.h"
#include "platform/Threads.h"
#include "platform/backend/GlProgram.h"
#include "platform/backend/GlShaders.h"
#include "platform/backend/Screenshot.h"
#include "platform/backend/WebPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace gf {
namespace {

constexpr float kAlphaOpaque = 0.999f;
// At or below this specular strength a smooth mesh is lit per vertex, as faceted ones are: its highlight
// is too faint to show the difference, and per-pixel lighting is most of what software GL pays for the
// large matte scenery (hills, trees, clouds): about four times the per-vertex cost per covered pixel.
constexpr float kMatteSpecular = 0.12f;
constexpr std::uint64_t kPruneEvery = 600;  // frames between sweeps of the GPU mesh cache
// llvmpipe rasterises a batch of draws only once it is flushed; flushing every few thousand triangles lets
// its threads fill pixels while this thread still shades vertices and bins the rest of the scene. At the
// peak (50k triangles) that took a sixth off the frame on two cores; much smaller chunks cost more in
// per-flush overhead than they gain.
constexpr long long kSoftwareFlushTriangles = 4000;
// Below full size, stand-ins are chosen as if copies were this share of their size on screen.
constexpr float kReducedSceneDetail = 0.6f;

// Gamma 2, matching the shaders' square-root encoding.
glm::vec3 ToLinear(const glm::vec3& c) {
    const glm::vec3 clamped = glm::max(c, glm::vec3(0.0f));
    return clamped * clamped;
}

GLint Uniform(const GlProgram& program, const char* name) {
    return glGetUniformLocation(program.Id(), name);
}

void SetVec3(const GlProgram& program, const char* name, const glm::vec3& v) {
    glUniform3fv(Uniform(program, name), 1, glm::value_ptr(v));
}

void SetMat4(const GlProgram& program, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Uniform(program, name), 1, GL_FALSE, glm::value_ptr(m));
}

// Interleaved float attributes: (location, component count) in order.
void SetupFloatLayout(std::initializer_list<std::pair<GLuint, GLint>> layout) {
    GLint stride = 0;
    for (const auto& [location, count] : layout) stride += count;
    stride *= static_cast<GLint>(sizeof(float));
    std::size_t offset = 0;
    for (const auto& [location, count] : layout) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(count) * sizeof(float);
    }
}

void PushVertex(std::vector<float>& out, const glm::vec3& p, const glm::vec4& color) {
    out.insert(out.end(), {p.x, p.y, p.z, color.r, color.g, color.b, color.a});
}

void PushVertex(std::vector<float>& out, const glm::vec3& p, float u, float v, const glm::vec4& color,
                float shape) {
    out.insert(out.end(), {p.x, p.y, p.z, u, v, color.r, color.g, color.b, color.a, shape});
}

#if defined(__EMSCRIPTEN__)
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

// The GL's own name for the rasteriser. A browser names only itself ("WebKit WebGL") unless asked through
// its debug extension, and without the real name a software rasteriser would be given multisampling.
std::string RendererName() {
#if defined(__EMSCRIPTEN__)
    constexpr GLenum kUnmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                          "WEBGL_debug_renderer_info")) {
        if (const auto* unmasked = reinterpret_cast<const char*>(glGetString(kUnmaskedRenderer)))
            return unmasked;
    }
#endif
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void BlendedState() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

}  // namespace

GlRenderer::GlRenderer(std::function<glm::ivec2()> drawableSize, std::function<void()> present)
    : drawableSize_(std::move(drawableSize)), present_(std::move(present)) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(const GlRendererOptions& options, Log& log, std::string* error) {
    log_ = &log;
    options_ = options;
    // The font atlas builds on a worker while the shaders compile. Without threads (the browser) it is
    // built here instead, once the programs are handed to the GL, which compiles them meanwhile in its own
    // process: their results are asked for only after it.
    overlay_ = std::make_unique<ImGuiOverlay>();
    if (kThreadsAvailable) overlay_->StartFonts();
    PendingGlProgram sky = StartGlProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    PendingGlProgram mesh = StartGlProgram("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    PendingGlProgram faceted =
        StartGlProgram("faceted mesh", shaders::kFacetedVertex, shaders::kFacetedFragment);
    PendingGlProgram color = StartGlProgram("line", shaders::kColorVertex, shaders::kColorFragment);
    PendingGlProgram billboard =
        StartGlProgram("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment);
    if (!kThreadsAvailable) {
        overlay_->StartFonts();
        web::MarkStart("fonts");
    }
    skyProgram_ = FinishGlProgram(std::move(sky), error);
    if (!skyProgram_) return false;
    meshProgram_ = FinishGlProgram(std::move(mesh), error);
    if (!meshProgram_) return false;
    facetedProgram_ = FinishGlProgram(std::move(faceted), error);
    if (!facetedProgram_) return false;
    colorProgram_ = FinishGlProgram(std::move(color), error);
    if (!colorProgram_) return false;
    billboardProgram_ = FinishGlProgram(std::move(billboard), error);
    if (!billboardProgram_) return false;
    web::MarkStart("shaders");

    MakeSkyDome();
    instanceBuffer_ = MakeGlBuffer();
    colorVao_ = MakeGlVertexArray();
    colorBuffer_ = MakeGlBuffer();
    glBindVertexArray(colorVao_.Id());
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_.Id());
    SetupFloatLayout({{0, 3}, {1, 4}});
    billboardVao_ = MakeGlVertexArray();
    billboardBuffer_ = MakeGlBuffer();
    glBindVertexArray(billboardVao_.Id());
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_.Id());
    SetupFloatLayout({{0, 3}, {1, 2}, {2, 4}, {3, 1}});
    glBindVertexArray(0);

    const std::string renderer = RendererName();
    const bool software =
        renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
        renderer.find("SwiftShader") != std::string::npos || renderer.find("Software") != std::string::npos;
    samples_ = options_.msaaSamples;
    if (samples_ < 0) samples_ = software ? 0 : 4;
    if (samples_ <= 1) samples_ = 0;
    offscreen_ = samples_ > 0 || !options_.windowHasDepth;
    if (offscreen_ && !target_.Prepare(drawableSize_(), samples_)) {
        if (error) *error = "no offscreen framebuffer";
        return false;
    }
    if (samples_ > 0 && target_.Samples() == 0) log.Info("multisampling unavailable; drawing without it");
    samples_ = target_.Samples();
    if (samples_ == 0 && options_.windowHasDepth) {
        offscreen_ = false;
        target_ = GlFrameTarget();
    }
    // A smaller scene is stretched by a blit, which a multisampled target cannot do; with samples there is
    // graphics hardware, which has the fill rate anyway. In the browser the page scales the whole canvas
    // instead.
    if (options_.sceneScale <= 0.0f) dynamicScale_ = samples_ == 0 && software && !kInBrowser;
    flushEveryTriangles_ = software ? kSoftwareFlushTriangles : 0;
    if (!sceneTarget_.Init(error)) return false;
    if (!overlay_->Init(log, error)) return false;
    web::MarkStart("overlay");
    worldText_ = std::make_unique<WorldTextPass>();
    if (!worldText_->Init(*overlay_, error)) return false;
    ready_ = true;
    return true;
}

glm::vec2 GlRenderer::ScreenSize() const {
    return glm::vec2(drawableSize_());
}

float GlRenderer::TextWidth(std::string_view text, float fontSize, bool bold) const {
    return overlay_ ? overlay_->TextWidth(text, fontSize, bold) : 0.0f;
}

glm::ivec2 GlRenderer::SceneSize(glm::ivec2 window) const {
    const float share = options_.sceneScale > 0.0f ? std::min(options_.sceneScale, 1.0f)
                        : dynamicScale_            ? scale_.Scale()
                                                   : 1.0f;
    if (share >= 1.0f) return window;
    return glm::max(glm::ivec2(glm::round(glm::vec2(window) * share)), glm::ivec2(1, 1));
}

void GlRenderer::Draw(const RenderFrame& frame) {
    if (!ready_) return;
    const auto begin = SteadyNow();
    if (++frameCount_ % kPruneEvery == 0) meshes_.Prune();
    const glm::ivec2 size = glm::max(drawableSize_(), glm::ivec2(1, 1));
    const glm::ivec2 sceneSize = SceneSize(size);
    if (sceneSize != size && sceneTarget_.Prepare(sceneSize)) {
        // The scene small, stretched to the window; the UI on top at full size.
        sceneTarget_.Bind();
        stats_ = {};
        RenderScene(frame, sceneSize);
        sceneTarget_.Stretch(size);
        overlay_->Draw(frame, glm::vec2(size));
        stats_.sceneScale = static_cast<float>(sceneSize.y) / static_cast<float>(size.y);
    } else {
        const bool offscreen = offscreen_ && target_.Prepare(size, samples_);
        if (offscreen_ && !offscreen && !warnedOffscreenLost_) {
            log_->Warning("offscreen framebuffer lost; drawing into the window");
            warnedOffscreenLost_ = true;
        }
        if (offscreen) {
            target_.Bind();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, size.x, size.y);
        }
        Render(frame, size);
        if (offscreen) target_.Present();
    }
    present_();
    lastFrame_ = frame;  // assignment reuses the copy's storage
    hasFrame_ = true;
    stats_.drawMs = std::chrono::duration<double, std::milli>(SteadyNow() - begin).count();
    if (dynamicScale_) scale_.Update(stats_.drawMs);
}

void GlRenderer::Render(const RenderFrame& frame, glm::ivec2 size) {
    stats_ = {};
    RenderScene(frame, size);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    overlay_->Draw(frame, glm::vec2(size));
}

void GlRenderer::RenderScene(const RenderFrame& frame, glm::ivec2 size) {
    const glm::vec2 screen(size);
    trianglesSinceFlush_ = 0;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(frame.sky.horizon.r, frame.sky.horizon.g, frame.sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::mat4 viewProj = ProjectionMatrix(frame.camera, screen) * ViewMatrix(frame.camera);
    DrawMeshes(frame, screen, viewProj);
    DrawBillboards(frame, viewProj);
    const long long textTriangles = worldText_->Draw(frame, screen, viewProj);
    if (textTriangles > 0) Count(textTriangles);
    glDepthMask(GL_TRUE);
}

void GlRenderer::PresentBlank() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = drawableSize_();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    present_();
}

bool GlRenderer::SaveScreenshot(const std::string& pngPath) {
    if (!ready_ || !hasFrame_) {
        if (log_) log_->Warning("screenshot: no frame has been drawn yet");
        return false;
    }
    const glm::ivec2 size = glm::max(drawableSize_(), glm::ivec2(1, 1));
    // A scale the caller fixed shows in the picture; one that follows the frame rate does not.
    const glm::ivec2 sceneSize = options_.sceneScale > 0.0f ? SceneSize(size) : size;
    glm::ivec2 shotSize(0);
    if (!offscreen_ && sceneSize == size) {
        // Drawn again into the window's back buffer and read before any swap: no second frame's worth of
        // buffers (on software GL they are memory of ours). The next frame clears it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        Render(lastFrame_, size);
        GlFrameTarget::ReadFramebuffer(0, size, pixels_);
        if (!WritePng(pngPath, size.x, size.y, pixels_)) {
            log_->Warning("screenshot: cannot write " + pngPath);
            return false;
        }
        return true;
    }
    GlFrameTarget shot;
    bool ok = shot.Prepare(size, samples_);
    if (ok && sceneSize != size && sceneTarget_.Prepare(sceneSize)) {
        sceneTarget_.Bind();
        stats_ = {};
        RenderScene(lastFrame_, sceneSize);
        sceneTarget_.Stretch(shot.Size(), shot.Framebuffer());
        overlay_->Draw(lastFrame_, glm::vec2(shot.Size()));
        shot.MarkDrawn();
        ok = shot.ReadPixels(pixels_, shotSize);
    } else if (ok) {
        shot.Bind();
        Render(lastFrame_, shot.Size());
        shot.MarkDrawn();
        ok = shot.ReadPixels(pixels_, shotSize);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        log_->Warning("screenshot: no offscreen framebuffer for the read-back");
        return false;
    }
    if (!WritePng(pngPath, shotSize.x, shotSize.y, pixels_)) {
        log_->Warning("screenshot: cannot write " + pngPath);
        return false;
    }
    return true;
}

void GlRenderer::MakeSkyDome() {
    // Rings crowd the horizon, where the gradient bends most.
    constexpr float kElevations[] = {-90, -60, -35, -18, -8, -3, 0, 3, 8, 15, 25, 38, 52, 68, 90};
    constexpr int kSegments = 24;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    for (const float elevation : kElevations) {
        const float e = glm::radians(elevation);
        for (int s = 0; s < kSegments; ++s) {
            const float a = 2.0f * glm::pi<float>() * static_cast<float>(s) / kSegments;
            vertices.insert(vertices.end(),
                            {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)});
        }
    }
    constexpr auto kRings = static_cast<std::uint32_t>(std::size(kElevations));
    for (std::uint32_t r = 0; r + 1 < kRings; ++r) {
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            const std::uint32_t a = r * kSegments + s, b = r * kSegments + (s + 1) % kSegments;
            indices.insert(indices.end(), {a, b, a + kSegments, b, b + kSegments, a + kSegments});
        }
    }
    skyIndexCount_ = static_cast<GLsizei>(indices.size());
    skyVao_ = MakeGlVertexArray();
    skyVertices_ = MakeGlBuffer();
    skyIndices_ = MakeGlBuffer();
    glBindVertexArray(skyVao_.Id());
    glBindBuffer(GL_ARRAY_BUFFER, skyVertices_.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    SetupFloatLayout({{0, 3}});
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlRenderer::DrawSky(const RenderFrame& frame, const glm::mat4& viewProj) {
    // At the far plane behind the opaque scene; depth clamping keeps the dome from being clipped there.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    SetDepthClamp(true);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_.Id());
    SetMat4(skyProgram_, "uViewProj", viewProj);
    SetVec3(skyProgram_, "uCameraPos", frame.camera.position);
    SetVec3(skyProgram_, "uTop", frame.sky.top);
    SetVec3(skyProgram_, "uHorizon", frame.sky.horizon);
    SetVec3(skyProgram_, "uBottom", frame.sky.bottom);
    glBindVertexArray(skyVao_.Id());
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
    Count(skyIndexCount_ / 3);
    SetDepthClamp(false);
    glDepthFunc(GL_LESS);
}

void GlRenderer::CollectBatches(const RenderFrame& frame, bool transparent, float pixelsPerUnit) {
    // Opaque: grouped by mesh, mirrored ones apart, near to far within a batch so hidden pixels fail the
    // depth test before shading; the batches are then ordered below. Transparent: far to near, so blending
    // stacks right.
    meshOrder_.clear();
    const glm::vec3 eye = frame.camera.position;
    const glm::vec3 forward = CameraForward(frame.camera);
    for (std::uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& d = frame.meshes[i];
        if (!d.mesh || (d.color.a < kAlphaOpaque) != transparent || d.color.a <= 0.0f) continue;
        const glm::mat3 linear(d.model);
        const float det = glm::determinant(linear);
        if (!(std::abs(det) > 1e-12f) || !std::isfinite(det)) continue;  // flattened to nothing
        const float depth = std::max(0.0f, glm::dot(glm::vec3(d.model[3]) - eye, forward));
        const std::shared_ptr<const Mesh>* mesh = &d.mesh;
        const float scale =
            std::sqrt(std::max({glm::dot(linear[0], linear[0]), glm::dot(linear[1], linear[1]),
                                glm::dot(linear[2], linear[2])}));
        if (depth > 0.0f) {
            const float pixels = scale * pixelsPerUnit / depth;
            while ((*mesh)->lowDetail && (*mesh)->radius * pixels < (*mesh)->lowDetailBelow)
                mesh = &(*mesh)->lowDetail;
        }
        std::uint32_t depthBits = 0;
        std::memcpy(&depthBits, &depth, sizeof depthBits);  // ordered like the float, as depth >= 0
        const bool matte = d.specular <= kMatteSpecular;
        const std::uint64_t key = transparent
                                      ? ~depthBits
                                      : (static_cast<std::uint64_t>((*mesh)->id) << 34) |
                                            (static_cast<std::uint64_t>(matte) << 33) |
                                            (static_cast<std::uint64_t>(det < 0.0f) << 32) | depthBits;
        // Its front, roughly: a germ's body reaches nearer than the spikes standing on it.
        const float front = depth - (*mesh)->radius * scale;
        meshOrder_.push_back({key, i, front, mesh});
    }
    std::stable_sort(meshOrder_.begin(), meshOrder_.end(),
                     [](const auto& a, const auto& b) { return a.key < b.key; });

    const Mesh* runMesh = nullptr;
    bool runMirrored = false;
    bool runPerVertex = false;
    const std::size_t firstBatch = batches_.size();
    for (const MeshOrder& entry : meshOrder_) {
        const MeshDraw& d = frame.meshes[entry.index];
        const GlMesh* gl = meshes_.Get(*entry.mesh);
        if (!gl) continue;
        const glm::mat3 linear(d.model);
        const bool mirrored = glm::determinant(linear) < 0.0f;
        const bool perVertex = gl->faceted || d.specular <= kMatteSpecular;
        if (batches_.size() == firstBatch || entry.mesh->get() != runMesh || mirrored != runMirrored ||
            perVertex != runPerVertex) {
            batches_.push_back({gl, instances_.size(), 0, mirrored, perVertex, entry.front});
            runMesh = entry.mesh->get();
            runMirrored = mirrored;
            runPerVertex = perVertex;
        }
        Instance inst{};
        std::memcpy(inst.model, glm::value_ptr(d.model), sizeof(inst.model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        std::memcpy(inst.normalMatrix, glm::value_ptr(normalMatrix), sizeof(inst.normalMatrix));
        const glm::vec4 linearColor(ToLinear(glm::vec3(d.color)), d.color.a);
        std::memcpy(inst.color, glm::value_ptr(linearColor), sizeof(inst.color));
        inst.material[0] = d.specular;
        inst.material[1] = d.emission;
        instances_.push_back(inst);
        Batch& batch = batches_.back();
        ++batch.count;
        batch.nearest = std::min(batch.nearest, entry.front);
    }
    if (transparent) return;
    // Across meshes, the pixel-lit ones (germs, bombs: the costly fragments) go first and near to far;
    // the cheap per-vertex ones after them, which puts the ground and walls, the largest areas, behind
    // whatever stands on them: their hidden pixels fail the depth test before shading.
    std::stable_sort(batches_.begin() + static_cast<std::ptrdiff_t>(firstBatch), batches_.end(),
                     [](const Batch& a, const Batch& b) {
                         if (a.perVertex != b.perVertex) return b.perVertex;
                         return a.nearest < b.nearest;
                     });
}

template <typename T>
void GlRenderer::Upload(GlBuffer& buffer, std::size_t& capacity, const std::vector<T>& data) {
    const std::size_t bytes = data.size() * sizeof(T);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    if (bytes > capacity) {
        capacity = std::max<std::size_t>(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

void GlRenderer::DrawBatches(std::size_t firstBatch, std::size_t endBatch) {
    constexpr GLsizei stride = sizeof(Instance);
    for (std::size_t b = firstBatch; b < endBatch; ++b) {
        const Batch& batch = batches_[b];
        glUseProgram(batch.perVertex ? facetedProgram_.Id() : meshProgram_.Id());
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(batch.mesh->vao.Id());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
        const std::size_t base = batch.first * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c) {
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Instance, model) + c * 16));
        }
        for (GLuint c = 0; c < 3; ++c) {
            glVertexAttribPointer(
                6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(base + offsetof(Instance, normalMatrix) + c * 12));
        }
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, material)));
        const long long triangles =
            static_cast<long long>(batch.mesh->indexCount / 3) * static_cast<long long>(batch.count);
        Count(triangles);
        stats_.meshInstances += static_cast<int>(batch.count);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        trianglesSinceFlush_ += triangles;
        if (flushEveryTriangles_ > 0 && trianglesSinceFlush_ >= flushEveryTriangles_) {
            glFlush();
            trianglesSinceFlush_ = 0;
        }
    }
    glFrontFace(GL_CW);
}

void GlRenderer::SetLighting(const GlProgram& program, const RenderFrame& frame, const glm::mat4& viewProj) {
    glm::vec3 toLight = -frame.light.direction;
    toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
    glUseProgram(program.Id());
    SetMat4(program, "uViewProj", viewProj);
    SetVec3(program, "uCameraPos", frame.camera.position);
    SetVec3(program, "uToLight", toLight);
    SetVec3(program, "uLightColor", ToLinear(frame.light.color) * std::max(frame.light.intensity, 0.0f));
    SetVec3(program, "uAmbient", glm::max(frame.light.ambient, glm::vec3(0.0f)));
    SetVec3(program, "uFogColor", ToLinear(frame.sky.horizon));
    glUniform1f(Uniform(program, "uFogDensity"), std::max(frame.sky.fogDensity, 0.0f));
}

void GlRenderer::DrawMeshes(const RenderFrame& frame, glm::vec2 screen, const glm::mat4& viewProj) {
    instances_.clear();
    batches_.clear();
    // A scene drawn small is stretched and softened anyway: there a copy takes its stand-in as if it were
    // smaller still, which trims the per-triangle work that does not shrink with the scene.
    const float detail = screen.y < static_cast<float>(drawableSize_().y) ? kReducedSceneDetail : 1.0f;
    const float pixelsPerUnit =
        detail * 0.5f * screen.y /
        std::tan(glm::radians(std::clamp(frame.camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    CollectBatches(frame, false, pixelsPerUnit);
    const std::size_t firstTransparent = batches_.size();
    CollectBatches(frame, true, pixelsPerUnit);
    Upload(instanceBuffer_, instanceCapacity_, instances_);

    SetLighting(meshProgram_, frame, viewProj);
    SetLighting(facetedProgram_, frame, viewProj);

    // Meshes are closed and wound so their outside is clockwise on screen in this left-handed world.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBatches(0, firstTransparent);

    DrawSky(frame, viewProj);
    DrawLines(frame, viewProj);

    if (firstTransparent < batches_.size()) {
        BlendedState();
        glEnable(GL_CULL_FACE);
        DrawBatches(firstTransparent, batches_.size());
    }
}

void GlRenderer::DrawLines(const RenderFrame& frame, const glm::mat4& viewProj) {
    if (frame.lines.empty()) return;
    colorVertices_.clear();
    const glm::vec3 eye = frame.camera.position;
    const glm::vec3 cameraUp = glm::normalize(frame.camera.rotation) * glm::vec3(0, 1, 0);
    for (const LineDraw& line : frame.lines) {
        const glm::vec3 along = line.b - line.a;
        if (!(glm::length(along) > 1e-6f) || !(line.width > 0.0f)) continue;
        // Widen across the view direction so the stroke shows its full width.
        glm::vec3 side = glm::cross(along, eye - (line.a + line.b) * 0.5f);
        if (!(glm::length(side) > 1e-6f)) side = glm::cross(along, cameraUp);
        if (!(glm::length(side) > 1e-6f)) continue;
        side = glm::normalize(side) * (line.width * 0.5f);
        const glm::vec3 p0 = line.a - side, p1 = line.a + side, p2 = line.b + side, p3 = line.b - side;
        for (const glm::vec3* p : {&p0, &p1, &p2, &p0, &p2, &p3}) PushVertex(colorVertices_, *p, line.color);
    }
    if (colorVertices_.empty()) return;
    Upload(colorBuffer_, colorCapacity_, colorVertices_);
    glUseProgram(colorProgram_.Id());
    SetMat4(colorProgram_, "uViewProj", viewProj);
    glDisable(GL_CULL_FACE);
    BlendedState();
    glBindVertexArray(colorVao_.Id());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(colorVertices_.size() / 7));
    Count(static_cast<long long>(colorVertices_.size() / 21));
}

void GlRenderer::DrawBillboards(const RenderFrame& frame, const glm::mat4& viewProj) {
    if (frame.billboards.empty()) return;
    const glm::quat rotation = glm::normalize(frame.camera.rotation);
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    order_.clear();
    for (std::uint32_t i = 0; i < frame.billboards.size(); ++i) {
        const BillboardDraw& b = frame.billboards[i];
        const float depth = glm::dot(b.position - frame.camera.position, forward);
        if (depth > 0.0f && b.size > 0.0f && b.color.a > 0.0f) order_.emplace_back(-depth, i);
    }
    if (order_.empty()) return;
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    billboardVertices_.clear();
    for (const auto& [key, index] : order_) {
        const BillboardDraw& b = frame.billboards[index];
        const float angle = glm::radians(b.rotation);
        const float half = b.size * 0.5f;
        const glm::vec3 r = (std::cos(angle) * right + std::sin(angle) * up) * half;
        const glm::vec3 u = (-std::sin(angle) * right + std::cos(angle) * up) * half;
        const auto shape = static_cast<float>(std::clamp(b.shape, 0, 2));
        const glm::vec3 c00 = b.position - r - u, c10 = b.position + r - u;
        const glm::vec3 c11 = b.position + r + u, c01 = b.position - r + u;
        PushVertex(billboardVertices_, c00, -1, -1, b.color, shape);
        PushVertex(billboardVertices_, c10, 1, -1, b.color, shape);
        PushVertex(billboardVertices_, c11, 1, 1, b.color, shape);
        PushVertex(billboardVertices_, c00, -1, -1, b.color, shape);
        PushVertex(billboardVertices_, c11, 1, 1, b.color, shape);
        PushVertex(billboardVertices_, c01, -1, 1, b.color, shape);
    }
    Upload(billboardBuffer_, billboardCapacity_, billboardVertices_);
    glUseProgram(billboardProgram_.Id());
    SetMat4(billboardProgram_, "uViewProj", viewProj);
    glDisable(GL_CULL_FACE);
    BlendedState();
    glBindVertexArray(billboardVao_.Id());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(billboardVertices_.size() / 10));
    Count(static_cast<long long>(billboardVertices_.size() / 30));
}

}  // namespace gf
