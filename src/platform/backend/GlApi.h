// The OpenGL entry points: desktop GL 3.3 through libepoxy, or OpenGL ES 3.0 (WebGL 2) in the browser, where
// a few desktop features are missing (depth clamping, texture swizzles, an RGBA canvas).
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define GF_GLES 1
#else
#include <epoxy/gl.h>
#endif

namespace gf {

#if defined(GF_GLES)
inline constexpr bool kGles = true;
// Colour targets blitted to the canvas match its format, which has no alpha.
inline constexpr GLenum kColorTargetFormat = GL_RGB8;
// GL ES clips at the far plane; what relies on clamping keeps inside it instead.
inline void SetDepthClamp(bool) {}
#else
inline constexpr bool kGles = false;
inline constexpr GLenum kColorTargetFormat = GL_RGBA8;
inline void SetDepthClamp(bool on) {
    if (on) {
        glEnable(GL_DEPTH_CLAMP);
    } else {
        glDisable(GL_DEPTH_CLAMP);
    }
}
#endif

}  // namespace gf
