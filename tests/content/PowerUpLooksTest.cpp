// What the player sees of the power-ups in the game scene: the missile salvo is drawn only in flight, and
// the blaster's shockwave spreads over the field it clears.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>

#include "content/ContentFixture.h"
#include "content/tuning/HazardTuning.h"
#include "content/tuning/Layout.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "platform/MeshRenderer.h"
#include "platform/Presentation.h"
#include "weapons/HommingMissile.h"

namespace gf::test {
namespace {

class PowerUpLooksTest : public GameScenesTest {
protected:
    void SetUp() override {
        Open("FPS");
        gm = FindComponent<GameManager>();
        ASSERT_NE(gm, nullptr);
        Frames(2);
    }

    /// Missiles in the scene, and how many of them the frame draws (their hull, where it is now).
    struct Salvo {
        int missiles = 0, drawn = 0;
    };
    Salvo Look() {
        Salvo s;
        const RenderFrame& frame = engine->presentation().BuildFrame();
        for (HommingMissile* m : scene().FindAll<HommingMissile>()) {
            ++s.missiles;
            const GameObject* hull = m->gameObject().FindChild("model/hull");
            EXPECT_NE(hull, nullptr);
            if (!hull) continue;
            const glm::mat4 at = hull->transform().localToWorld();
            for (const MeshDraw& d : frame.meshes)
                if (d.mesh == hull->GetComponent<MeshRenderer>()->mesh && d.model == at) {
                    ++s.drawn;
                    break;
                }
        }
        return s;
    }

    GameManager* gm = nullptr;
};

TEST_F(PowerUpLooksTest, AMissileIsDrawnOnlyInFlightAndNeverAfterTheLevelEnds) {
    // Germs in the lane to chase.
    RunFor(4.0);
    ASSERT_NE(FindComponent<Virus>(), nullptr);
    gm->MissilePowerUp();
    // Waiting on the launch point at the screen's bottom edge: there, but not drawn.
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        const Salvo s = Look();
        ASSERT_EQ(s.missiles, 1);
        EXPECT_EQ(s.drawn, 0) << "frame " << i;
    }
    // Launched (1.5 s) and on its way: drawn.
    RunFor(0.3);
    EXPECT_EQ(Look().drawn, 1);
    // The level ends with missiles still about: none is drawn under the level-end card.
    RunFor(1.8);
    ASSERT_GE(Look().missiles, 1);
    gm->LevelComplete();
    Frames(1);
    for (int i = 0; i < 4 * 60; ++i) {
        Frames(1);
        EXPECT_EQ(Look().drawn, 0) << "frame " << i;
    }
}

// The wave starts small at the blast's centre, in the lane, and runs out past the farthest corner of the
// volume it clears; it has faded away before the volume goes, so no ring hangs over the field afterwards.
TEST_F(PowerUpLooksTest, TheBlastersShockwaveRunsOutOverTheWholeVolumeAndFades) {
    namespace ht = hazard_tuning;
    gm->BlasterPowerUp();
    // From the centre to the farthest corner of the volume, in the lane.
    const float corner = glm::length(glm::vec2(layout::kWallInnerX, 0.5f * ht::kBlasterVolume.y));
    float first = -1.0f, widest = 0.0f;
    int lastDrawn = -1, goneAt = -1;
    for (int i = 0; i < 3 * 60; ++i) {
        Frames(1);
        const GameObject* wave = Named("shockWave");
        if (!wave) {
            goneAt = i;
            break;
        }
        const RenderFrame& frame = engine->presentation().BuildFrame();
        const MeshDraw* ring = nullptr;
        for (const MeshDraw& d : frame.meshes)
            if (d.mesh == wave->GetComponent<MeshRenderer>()->mesh) ring = &d;
        if (!ring) continue;
        lastDrawn = i;
        // The torus mesh has an outer radius of 0.5.
        const float radius = 0.5f * glm::length(glm::vec3(glm::column(ring->model, 0)));
        if (first < 0.0f) first = radius;
        widest = std::max(widest, radius);
        const glm::vec3 centre(glm::column(ring->model, 3));
        EXPECT_NEAR(centre.z, layout::kLaneZ, 0.01f);
        EXPECT_NEAR(centre.y, ht::kBlasterCentre.y, 0.01f);
        EXPECT_LT(ring->color.a, 1.0f) << "see-through";
    }
    ASSERT_GE(lastDrawn, 0);
    ASSERT_GE(goneAt, 0);
    EXPECT_LT(first, 1.5f);
    EXPECT_GE(widest, corner);
    EXPECT_LT(lastDrawn, goneAt - 20) << "faded well before the volume goes";
}

}  // namespace
}  // namespace gf::test
