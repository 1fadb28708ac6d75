// Owning handles for OpenGL objects: each deletes its object when it goes away. Needs a current context.
#pragma once

#include "platform/backend/GlApi.h"

#include <utility>

namespace gf {

// Holds one GL object name and deletes it through the Deleter when the handle is reset,
// overwritten or destroyed. Handles move but do not copy, so a name has one owner, and 0 stands
// for empty. Each kind of object has its own deleter type, which also keeps a buffer handle from
// being assigned to a texture handle. The Make functions generate a name and wrap it at once.
template <typename Deleter>
class GlHandle {
public:
    GlHandle() = default;
    // Takes over the name: the caller must not delete it as well.
    explicit GlHandle(GLuint id) : id_(id) {}
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    // Frees the object held so far before taking the other's, so assigning a newly made handle
    // replaces the old object. Without the self check, a handle moved onto itself would delete
    // what it holds.
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~GlHandle() { Reset(); }

    GLuint Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    // Clearing the name lets Reset be called again, or the destructor run after it, without a
    // second delete.
    void Reset() {
        if (id_ != 0) Deleter{}(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

struct GlBufferDeleter {
    void operator()(GLuint id) const { glDeleteBuffers(1, &id); }
};
struct GlVertexArrayDeleter {
    void operator()(GLuint id) const { glDeleteVertexArrays(1, &id); }
};
struct GlProgramDeleter {
    void operator()(GLuint id) const { glDeleteProgram(id); }
};
struct GlFramebufferDeleter {
    void operator()(GLuint id) const { glDeleteFramebuffers(1, &id); }
};
struct GlRenderbufferDeleter {
    void operator()(GLuint id) const { glDeleteRenderbuffers(1, &id); }
};

struct GlTextureDeleter {
    void operator()(GLuint id) const { glDeleteTextures(1, &id); }
};

using GlBuffer = GlHandle<GlBufferDeleter>;
using GlVertexArray = GlHandle<GlVertexArrayDeleter>;
using GlProgram = GlHandle<GlProgramDeleter>;
using GlFramebuffer = GlHandle<GlFramebufferDeleter>;
using GlRenderbuffer = GlHandle<GlRenderbufferDeleter>;
using GlTexture = GlHandle<GlTextureDeleter>;

inline GlBuffer MakeGlBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}
inline GlVertexArray MakeGlVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}
inline GlFramebuffer MakeGlFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return GlFramebuffer(id);
}
inline GlRenderbuffer MakeGlRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return GlRenderbuffer(id);
}

inline GlTexture MakeGlTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

}  // namespace gf
