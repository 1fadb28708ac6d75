// Programs started together and checked afterwards, in a real GL context (Xvfb in CI): a failure is
// still told by program and stage, and one bad program does not spoil the others started beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/GlProgram.h"
#include "support/GlWindowFixture.h"

namespace gf {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
out vec3 vColor;
void main() { vColor = aPos; gl_Position = vec4(aPos, 1.0); }
)";
constexpr const char* kFragment = R"(#version 330 core
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";
constexpr const char* kBrokenVertex = R"(#version 330 core
void main() { gl_Position = undefinedThing; }
)";
constexpr const char* kBrokenFragment = R"(#version 330 core
out vec4 outColor;
void main() { outColor = vec4(1.0) * ; }
)";
// Compiles alone, but has no main: only the link fails.
constexpr const char* kMainlessFragment = R"(#version 330 core
out vec4 outColor;
void Paint() { outColor = vec4(1.0); }
)";

using GlProgramTest = GlWindowFixture;

TEST_F(GlProgramTest, FailuresNameTheProgramAndStageWhileTheOthersLink) {
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* said;  // the start of the error, empty when it links
    };
    const Case cases[] = {
        {"good", kVertex, kFragment, ""},
        {"bad vertex", kBrokenVertex, kFragment, "bad vertex vertex shader: "},
        {"bad fragment", kVertex, kBrokenFragment, "bad fragment fragment shader: "},
        {"both bad", kBrokenVertex, kBrokenFragment, "both bad vertex shader: "},
        {"no main", kVertex, kMainlessFragment, "no main link: "},
        {"good again", kVertex, kFragment, ""},
    };
    // All started before any is finished, as the renderer does.
    std::vector<PendingGlProgram> pending;
    for (const Case& c : cases) pending.push_back(StartGlProgram(c.name, c.vertex, c.fragment));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::string error;
        const GlProgram program = FinishGlProgram(std::move(pending[i]), &error);
        if (*c.said == '\0') {
            EXPECT_TRUE(program) << c.name << ": " << error;
            GLint linked = GL_FALSE;
            if (program) glGetProgramiv(program.Id(), GL_LINK_STATUS, &linked);
            EXPECT_EQ(linked, GL_TRUE) << c.name;
        } else {
            EXPECT_FALSE(program) << c.name;
            EXPECT_EQ(error.rfind(c.said, 0), 0u) << c.name << ": " << error;
            EXPECT_GT(error.size(), std::string(c.said).size()) << c.name << ": the compiler's words";
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlProgramTest, AProgramDroppedUnfinishedLeavesNoError) {
    { PendingGlProgram dropped = StartGlProgram("dropped", kVertex, kFragment); }
    std::string error;
    EXPECT_TRUE(BuildGlProgram("after", kVertex, kFragment, &error)) << error;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace gf
