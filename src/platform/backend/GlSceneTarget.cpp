/*
 * Draws a scene into an offscreen colour texture of one size, then stretches that texture over a
 * framebuffer of another. Init must succeed before Stretch, which uses its program and vertex
 * array. Prepare must succeed before Bind, since it makes the attachments and records the size
 * that Bind uses as viewport.
 */
#include "platform/backend/GlSceneTarget.h"

#include <glm/common.hpp>

#include "platform/backend/GlProgram.h"
#include "platform/backend/GlShaders.h"

namespace gf {

bool GlSceneTarget::Init(std::string* error) {
    program_ = BuildGlProgram("stretch", shaders::kStretchVertex, shaders::kStretchFragment, error);
    if (!program_) return false;
    vao_ = MakeGlVertexArray();
    glUseProgram(program_.Id());
    glUniform1i(glGetUniformLocation(program_.Id(), "uScene"), 0);
    glUseProgram(0);
    return true;
}

bool GlSceneTarget::Prepare(glm::ivec2 size) {
    // A window reported as 0x0 gets a 1x1 target, as empty attachments would leave the framebuffer
    // incomplete.
    size = glm::max(size, glm::ivec2(1, 1));
    if (fbo_ && size == size_) return true;
    fbo_ = MakeGlFramebuffer();
    color_ = MakeGlTexture();
    depth_ = MakeGlRenderbuffer();
    glBindTexture(GL_TEXTURE_2D, color_.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.Id());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        fbo_.Reset();
        color_.Reset();
        depth_.Reset();
        // Forgetting the size along with the objects makes the next call try again from scratch.
        size_ = {0, 0};
        return false;
    }
    size_ = size;
    return true;
}

void GlSceneTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.Id());
    glViewport(0, 0, size_.x, size_.y);
}

void GlSceneTarget::Stretch(glm::ivec2 window, GLuint into) const {
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, window.x, window.y);
    // These states stay off afterwards, so later passes must enable what they need.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_.Id());
    // The core profile refuses to draw without a vertex array, even one with no attributes set up.
    glBindVertexArray(vao_.Id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace gf
