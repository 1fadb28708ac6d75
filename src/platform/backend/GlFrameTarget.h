// An offscreen framebuffer, multisampled when the driver allows: multisampled frames are drawn here and
// resolved into the window; screenshots are drawn here and read back.
#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/backend/GlObjects.h"

namespace gf {

class GlFrameTarget {
public:
    /// Makes the buffers match size (pixels), asking for `samples` (clamped to what the driver offers;
    /// falls back to one sample when a multisampled target is incomplete). False when no target can be made.
    bool Prepare(glm::ivec2 size, int samples);
    /// Binds the target for drawing and sets the viewport.
    void Bind() const;
    /// Copies the drawn image to the window's framebuffer.
    void Present() const;
    /// The image in framebuffer fbo (0: the window's back buffer) as RGB rows, top row first.
    static void ReadFramebuffer(GLuint fbo, glm::ivec2 size, std::vector<std::uint8_t>& rgb);
    /// The drawn image as RGB rows, top row first. False before anything was drawn.
    bool ReadPixels(std::vector<std::uint8_t>& rgb, glm::ivec2& size);

    int Samples() const { return samples_; }
    GLuint Framebuffer() const { return fbo_.Id(); }
    glm::ivec2 Size() const { return size_; }
    void MarkDrawn() { drawn_ = true; }

private:
    bool Build(glm::ivec2 size, int samples);

    GlFramebuffer fbo_;
    GlRenderbuffer color_, depth_;
    GlFramebuffer resolveFbo_;  // single-sample copy for read-back, made on demand
    GlRenderbuffer resolveColor_;
    glm::ivec2 size_{0, 0};
    int requestedSamples_ = -1;
    int samples_ = 0;
    bool drawn_ = false;
};

}  // namespace gf
