// A headless engine on a Bullet world, with builders for the boxes and balls physics tests stand on.
#pragma once

#include <string>

#include "platform/Body.h"
#include "platform/backend/BulletPhysics.h"
#include "support/EngineFixture.h"

namespace gf::test {

inline EngineBackends BulletBackends() {
    EngineBackends backends;
    backends.physics = MakeBulletPhysics();
    return backends;
}

/// Counts physics steps, so a test can run an exact number of them.
struct StepCounter : Component {
    int steps = 0;
    void OnPhysicsTick() override { ++steps; }
};

/// Records the contacts and overlaps its object receives.
struct ContactLog : Component {
    std::vector<Contact> contacts;
    std::vector<std::string> contactTags;  // the other object's tag, per contact
    std::vector<Collider*> triggers;
    void OnContact(const Contact& c) override {
        contacts.push_back(c);
        contactTags.push_back(c.other->tag);
    }
    void OnTriggerEntry(Collider& other) override { triggers.push_back(&other); }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() : EngineTest(BulletBackends()) {
        counter_ = &Make("stepCounter").AddComponent<StepCounter>();
    }

    Physics& physics() { return engine->physics(); }

    /// Runs frames until `n` more physics steps have run.
    void Steps(int n) {
        const int until = counter_->steps + n;
        while (counter_->steps < until) engine->RunFrame();
    }

    /// A box shape without a body, centred at position.
    GameObject& StaticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                          const std::string& tag = {}) {
        GameObject& o = Make(name);
        o.tag = tag;
        o.transform().localPosition = position;
        o.AddComponent<BoxShape>().size = size;
        return o;
    }

    /// A ground box whose top face is at y = 0.
    GameObject& Ground(float halfWidth = 20.0f) {
        return StaticBox("ground", {0.0f, -0.5f, 0.0f}, {2.0f * halfWidth, 1.0f, 4.0f}, "Ground");
    }

    /// A dynamic ball; its sphere is added before the body, as templates may do.
    GameObject& Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                     float bounciness = 0.0f, const std::string& tag = "Ball") {
        GameObject& o = Make(name);
        o.tag = tag;
        o.transform().localPosition = position;
        auto& sphere = o.AddComponent<SphereShape>();
        sphere.radius = radius;
        sphere.bounciness = bounciness;
        o.AddComponent<Body>();
        return o;
    }

    static Body& BodyOf(GameObject& o) { return *o.GetComponent<Body>(); }

    StepCounter* counter_ = nullptr;
};

}  // namespace gf::test
