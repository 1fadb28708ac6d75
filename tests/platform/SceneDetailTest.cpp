// Which stand-in a mesh is drawn with: at full size only the outline rule decides, so the picture there
// stays as it was; a scene drawn smaller and stretched takes coarser ones sooner.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <ostream>

#include "platform/Mesh.h"
#include "platform/RenderFrame.h"
#include "platform/backend/GlRenderer.h"
#include "support/CaseNames.h"
#include "support/GlWindowFixture.h"

namespace gf {
namespace {

struct DetailCase {
    float sceneScale;
    int sphereTriangles;  // of the sphere as drawn
};

void PrintTo(const DetailCase& c, std::ostream* os) {
    *os << "Scale" << static_cast<int>(c.sceneScale * 100.0f);
}

class SceneDetail : public GlWindowFixture, public testing::WithParamInterface<DetailCase> {
protected:
    WindowOptions Options() const override {
        WindowOptions options;
        options.width = 640;
        options.height = 360;
        options.sceneScale = GetParam().sceneScale;
        return options;
    }

    long long Triangles(const RenderFrame& frame) {
        window_->Poll();
        window_->Renderer().Draw(frame);
        return window_->Gl().LastFrameStats().triangles;
    }
};

TEST_P(SceneDetail, StandInFollowsTheDrawnSize) {
    // 24 x 16 (720 triangles), with stand-ins of 12 x 8 (168) under about 29 pixels of radius and 8 x 4 (48)
    // under about 13. Here it is 40 pixels in radius at full size: 20 at half size, so 12 by the outline
    // alone, 8 x 4 with the coarser choice below full size.
    const auto sphere = MakeSphere(24, 16);
    RenderFrame frame;
    frame.camera.position = {0.0f, 0.0f, -10.0f};
    const long long empty = Triangles(frame);
    const float radius =
        40.0f / (0.5f * 360.0f / std::tan(glm::radians(frame.camera.fieldOfView) * 0.5f)) * 10.0f;
    frame.meshes.push_back({.mesh = sphere,
                            .model = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * radius)),
                            .color = {0.4f, 0.7f, 0.3f, 1.0f}});
    EXPECT_EQ(Triangles(frame) - empty, GetParam().sphereTriangles);
}

INSTANTIATE_TEST_SUITE_P(Scales, SceneDetail, testing::Values(DetailCase{1.0f, 720}, DetailCase{0.5f, 48}),
                         test::PrintedName());

}  // namespace
}  // namespace gf
