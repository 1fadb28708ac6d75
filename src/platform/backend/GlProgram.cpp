/*
 * Compiles two shader stages and links them in two steps. StartGlProgram only issues commands and
 * returns a PendingGlProgram that owns the three GL names; FinishGlProgram takes it by value, asks
 * for the link status, and either moves the program out or describes the failure. Whatever the
 * pending object still owns is deleted when it goes out of scope, on both paths.
 */
#include "platform/backend/GlProgram.h"

#include <string>
#include <string_view>
#include <utility>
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
    // The extra zero byte keeps the text terminated: a log length of 120 gets 121 bytes.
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
    // The replacement needs this exact first line, newline included; a source that starts
    // otherwise is passed on unchanged.
    constexpr std::string_view kDesktop = "#version 330 core\n";
    std::string text(source);
    if (kGles && text.starts_with(kDesktop))
        text.replace(
            0, kDesktop.size(),
            "#version 300 es\nprecision highp float;\nprecision highp int;\n#define GF_NO_DEPTH_CLAMP\n");
    return text;
}

GLuint StartShader(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const std::string text = ForThisGl(source);
    const char* code = text.c_str();
    // The GL copies the source during this call, so text may go away on return.
    glShaderSource(shader, 1, &code, nullptr);
    glCompileShader(shader);
    return shader;
}

// Waits for the compiler to finish, so it is asked only after a link has failed.
bool Compiled(GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE;
}

}  // namespace

// The names are exchanged for 0, so the destructor of the moved-from object deletes nothing.
PendingGlProgram::PendingGlProgram(PendingGlProgram&& other) noexcept
    : name_(other.name_),
      program_(std::exchange(other.program_, 0)),
      vertex_(std::exchange(other.vertex_, 0)),
      fragment_(std::exchange(other.fragment_, 0)) {}

PendingGlProgram& PendingGlProgram::operator=(PendingGlProgram&& other) noexcept {
    if (this != &other) {
        Release();
        name_ = other.name_;
        program_ = std::exchange(other.program_, 0);
        vertex_ = std::exchange(other.vertex_, 0);
        fragment_ = std::exchange(other.fragment_, 0);
    }
    return *this;
}

PendingGlProgram::~PendingGlProgram() {
    Release();
}

// Skips names that are 0: after a successful finish program_ has been handed over, and only the
// two shaders are deleted here.
void PendingGlProgram::Release() {
    if (vertex_ != 0) glDeleteShader(std::exchange(vertex_, 0));
    if (fragment_ != 0) glDeleteShader(std::exchange(fragment_, 0));
    if (program_ != 0) glDeleteProgram(std::exchange(program_, 0));
}

PendingGlProgram StartGlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    PendingGlProgram p;
    // Keeps the pointer, not a copy: the name must outlive the pending program, as a string
    // literal does.
    p.name_ = name;
    p.vertex_ = StartShader(GL_VERTEX_SHADER, vertexSource);
    p.fragment_ = StartShader(GL_FRAGMENT_SHADER, fragmentSource);
    p.program_ = glCreateProgram();
    glAttachShader(p.program_, p.vertex_);
    glAttachShader(p.program_, p.fragment_);
    glLinkProgram(p.program_);
    return p;
}

GlProgram FinishGlProgram(PendingGlProgram pending, std::string* error) {
    // One question when all went well; a failed link asks the stages which of them it was.
    GLint ok = GL_FALSE;
    glGetProgramiv(pending.program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        // Linked programs keep their own copy of the code.
        GlProgram program(std::exchange(pending.program_, 0));
        // A deleted shader lingers while it is attached, so detaching lets both go when pending is
        // destroyed.
        glDetachShader(program.Id(), pending.vertex_);
        glDetachShader(program.Id(), pending.fragment_);
        return program;
    }
    // The vertex stage is asked first, so if both stages failed only its log is reported. The link
    // log is used when both compiled.
    if (error) {
        const std::string name(pending.name_);
        if (!Compiled(pending.vertex_)) {
            *error = name + " vertex shader: " + InfoLog(pending.vertex_, false);
        } else if (!Compiled(pending.fragment_)) {
            *error = name + " fragment shader: " + InfoLog(pending.fragment_, false);
        } else {
            *error = name + " link: " + InfoLog(pending.program_, true);
        }
    }
    return {};
}

GlProgram BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                         std::string* error) {
    return FinishGlProgram(StartGlProgram(name, vertexSource, fragmentSource), error);
}

}  // namespace gf
