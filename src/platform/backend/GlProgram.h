// Compiling and linking GLSL programs, with readable errors.
#pragma once

#include <string>

#include "platform/backend/GlObjects.h"

namespace gf {

/// Builds a program from vertex and fragment source. On failure returns an empty handle and describes the
/// compiler's complaint in *error.
GlProgram BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                         std::string* error);

}  // namespace gf
