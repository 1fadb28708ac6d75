#include "platform/backend/GlProgram.h"

#include <string>
#include <string_view>
#include <vector>

namespace gf {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 0) return {};
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

// The sources are GLSL 3.30; GLSL ES 3.00 reads them alike once told the version and the precision.
std::string ForThisGl(const char* source) {
    constexpr std::string_view kDesktop = "#version 330 core\n";
    std::string text(source);
    if (kGles && text.starts_with(kDesktop))
        text.replace(
            0, kDesktop.size(),
            "#version 300 es\nprecision highp float;\nprecision highp int;\n#define GF_NO_DEPTH_CLAMP\n");
    return text;
}

// Returns 0 on failure; the caller deletes a non-zero shader.
GLuint Compile(GLenum stage, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const std::string text = ForThisGl(source);
    const char* code = text.c_str();
    glShaderSource(shader, 1, &code, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                         std::string* error) {
    std::string detail;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, &detail);
    if (vs == 0) {
        if (error) *error = std::string(name) + " vertex shader: " + detail;
        return {};
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, &detail);
    if (fs == 0) {
        glDeleteShader(vs);
        if (error) *error = std::string(name) + " fragment shader: " + detail;
        return {};
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.Id(), vs);
    glAttachShader(program.Id(), fs);
    glLinkProgram(program.Id());
    // Linked programs keep their own copy of the code.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = std::string(name) + " link: " + InfoLog(program.Id(), true);
        return {};
    }
    return program;
}

}  // namespace gf
