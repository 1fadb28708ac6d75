/*
 * Keeps a colour and a depth-stencil renderbuffer on one framebuffer, rebuilt by Prepare when the
 * size or the requested sample count changes. A frame goes Prepare, Bind, the caller's drawing,
 * then either Present to copy it to the window, or MarkDrawn and ReadPixels to fetch it.
 * ReadPixels first resolves multisampled pixels into a second framebuffer, then leaves the read
 * and the row flip to ReadFramebuffer. Build, Present and ReadFramebuffer end with framebuffer 0
 * bound, so Bind is needed again before more drawing.
 */
#include "platform/backend/GlFrameTarget.h"

#include <algorithm>
#include <cstring>

namespace gf {

bool GlFrameTarget::Prepare(glm::ivec2 size, int samples) {
    size = glm::max(size, glm::ivec2(1, 1));
    // Compares the count asked for, not the one obtained: a request for 8 that was clamped to 4
    // still matches next frame, so the buffers are not remade every time.
    if (fbo_ && size == size_ && samples == requestedSamples_) return true;
    requestedSamples_ = samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int want = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // One sample counts as none, so samples_ > 0 means that reading back needs a resolve.
    if (want == 1) want = 0;
    if (Build(size, want)) return true;
    return want > 0 && Build(size, 0);
}

bool GlFrameTarget::Build(glm::ivec2 size, int samples) {
    fbo_ = MakeGlFramebuffer();
    color_ = MakeGlRenderbuffer();
    depth_ = MakeGlRenderbuffer();
    // The resolve pair has the old size; emptied here, it is remade by ReadPixels at the new one.
    // The fresh buffers hold no image yet, hence drawn_ is cleared too.
    resolveFbo_.Reset();
    resolveColor_.Reset();
    drawn_ = false;
    glBindRenderbuffer(GL_RENDERBUFFER, color_.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kColorTargetFormat, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.Id());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An empty fbo_ makes the next Prepare try again, even for the same size and samples, and
    // makes ReadPixels return false.
    if (!complete) {
        fbo_.Reset();
        color_.Reset();
        depth_.Reset();
        return false;
    }
    size_ = size;
    samples_ = samples;
    return true;
}

void GlFrameTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.Id());
    glViewport(0, 0, size_.x, size_.y);
}

void GlFrameTarget::Present() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles are the same because a multisampled source cannot be scaled by a blit.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFrameTarget::ReadFramebuffer(GLuint fbo, glm::ivec2 size, std::vector<std::uint8_t>& rgb) {
    // A screenshot is opaque (the alpha channel only holds blending leftovers), so it is kept as RGB: a
    // quarter less to hold and to encode.
    const std::size_t row = static_cast<std::size_t>(size.x) * 3;
    const std::size_t pixels = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    if (fbo == 0) glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad rows: 5 RGB pixels are 15 bytes but would take 16, and
    // the row arithmetic below would drift.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
#if defined(GF_GLES)
    // GL ES promises only RGBA reads: packed to RGB in place.
    rgb.resize(pixels * 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgb.data());
    // Going forwards is what makes this work in place: the write position never passes the read
    // position. Pixel 2 moves from bytes 8-10 to bytes 6-8.
    for (std::size_t i = 0; i < pixels; ++i)
        for (std::size_t c = 0; c < 3; ++c) rgb[3 * i + c] = rgb[4 * i + c];
    rgb.resize(pixels * 3);
#else
    rgb.resize(pixels * 3);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
#endif
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images top-down.
    std::vector<std::uint8_t> swap(row);
    // With an odd height the middle row stays put: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = rgb.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = rgb.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

bool GlFrameTarget::ReadPixels(std::vector<std::uint8_t>& rgb, glm::ivec2& size) {
    if (!fbo_ || !drawn_) return false;
    GLuint source = fbo_.Id();
    if (samples_ > 0) {
        // Multisampled pixels cannot be read directly: resolve into a plain buffer first.
        if (!resolveFbo_) {
            resolveFbo_ = MakeGlFramebuffer();
            resolveColor_ = MakeGlRenderbuffer();
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_.Id());
            glRenderbufferStorage(GL_RENDERBUFFER, kColorTargetFormat, size_.x, size_.y);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_.Id());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      resolveColor_.Id());
        }
        // Repeated on each call, since an existing resolve buffer still holds the image of the
        // previous read.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.Id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_.Id());
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_.Id();
    }
    size = size_;
    ReadFramebuffer(source, size_, rgb);
    return true;
}

}  // namespace gf
