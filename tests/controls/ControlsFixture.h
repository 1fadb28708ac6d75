// Shared by the controller tests: a Bullet world whose ray casts are counted, a ground, and pointer helpers.
#pragma once

#include <memory>
#include <vector>

#include "platform/Body.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/backend/BulletPhysics.h"
#include "support/EngineFixture.h"

namespace gf::test {

/// Bullet with every ray cast recorded (the controllers' shots are ray casts).
class RecordingPhysics final : public Physics {
public:
    struct Cast {
        glm::vec3 origin, direction;
        float maxLength;
        bool hit;
    };
    RecordingPhysics() : inner_(MakeBulletPhysics()) {}

    void Step(float seconds) override { inner_->Step(seconds); }
    void DispatchEvents() override { inner_->DispatchEvents(); }
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxLength, RayHit& hit,
                 std::uint32_t layers) override {
        const bool found = inner_->CastRay(origin, direction, maxLength, hit, layers);
        casts.push_back({origin, direction, maxLength, found});
        return found;
    }
    void Join(Body& b) override { inner_->Join(b); }
    void Join(Collider& c) override { inner_->Join(c); }

    std::vector<Cast> casts;

private:
    std::unique_ptr<Physics> inner_;
};

inline EngineBackends WithRecordingPhysics() {
    EngineBackends b;
    b.physics = std::make_unique<RecordingPhysics>();
    return b;
}

class ControlsTest : public EngineTest {
protected:
    ControlsTest() : EngineTest(WithRecordingPhysics()) {}

    RecordingPhysics& rays() { return static_cast<RecordingPhysics&>(engine->physics()); }

    /// A static floor whose top is at y = 0.
    GameObject& Ground(glm::vec3 centre = {0.0f, -0.5f, 0.0f}, glm::vec3 size = {60.0f, 1.0f, 60.0f}) {
        GameObject& g = Make("Ground");
        g.transform().SetPosition(centre);
        g.AddComponent<BoxShape>().size = size;
        return g;
    }

    /// A finger pressed at `from` and dragged by `step` pixels in each of `frames` frames, then lifted.
    void Drag(glm::vec2 from, glm::vec2 step, int frames) {
        engine->input().PointerDown(from);
        Frames(1);
        glm::vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            engine->input().PointerMove(at);
            Frames(1);
        }
        engine->input().PointerUp();
        Frames(1);
    }
};

}  // namespace gf::test
