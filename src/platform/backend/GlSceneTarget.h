// Where the 3D scene is drawn when it is drawn smaller than the window: a colour texture with a depth
// buffer, stretched over the window by one filtered triangle (cheaper than a scaling blit on software GL).
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/backend/GlObjects.h"

namespace gf {

class GlSceneTarget {
public:
    /// Compiles the stretching program. False (with *error) when it does not build.
    bool Init(std::string* error);
    /// Makes the buffers match size (pixels). False when the driver cannot make them.
    bool Prepare(glm::ivec2 size);
    /// Binds the target for drawing and sets the viewport.
    void Bind() const;
    /// Draws the image over framebuffer `into` (0: the window's) of the given size, which is left bound.
    void Stretch(glm::ivec2 window, GLuint into = 0) const;

private:
    GlProgram program_;
    GlVertexArray vao_;  // none of its attributes is used; core profiles draw only with one bound
    GlFramebuffer fbo_;
    GlTexture color_;
    GlRenderbuffer depth_;
    glm::ivec2 size_{0, 0};
};

}  // namespace gf
