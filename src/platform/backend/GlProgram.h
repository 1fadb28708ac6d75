// Compiling and linking GLSL programs, with readable errors.
#pragma once

#include <string>

#include "platform/backend/GlObjects.h"

namespace gf {

/// A program handed to the GL to compile and link, not yet asked how that went: a browser's GL works in
/// another process, and each question waits for it, so several programs are started before any is checked.
class PendingGlProgram {
public:
    PendingGlProgram() = default;
    PendingGlProgram(PendingGlProgram&& other) noexcept;
    PendingGlProgram& operator=(PendingGlProgram&& other) noexcept;
    PendingGlProgram(const PendingGlProgram&) = delete;
    PendingGlProgram& operator=(const PendingGlProgram&) = delete;
    ~PendingGlProgram();

private:
    friend PendingGlProgram StartGlProgram(const char*, const char*, const char*);
    friend GlProgram FinishGlProgram(PendingGlProgram, std::string*);
    void Release();

    const char* name_ = "";
    GLuint program_ = 0, vertex_ = 0, fragment_ = 0;
};

/// Compiles and links without waiting for the result.
PendingGlProgram StartGlProgram(const char* name, const char* vertexSource, const char* fragmentSource);

/// The linked program, or an empty handle with the compiler's complaint in *error, naming the program and
/// the stage that failed.
GlProgram FinishGlProgram(PendingGlProgram pending, std::string* error);

/// Start and finish in one.
GlProgram BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                         std::string* error);

}  // namespace gf
