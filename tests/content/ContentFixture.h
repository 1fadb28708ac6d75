// The game's own scenes, built headless on the real physics from an empty store.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "content/scenes/GameScenes.h"
#include "platform/CameraMath.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/NullRenderBackend.h"
#include "platform/Rect.h"
#include "platform/Scene.h"
#include "support/PhysicsFixture.h"
#include "support/SharedValues.h"

namespace gf::test {

/// The name of the object a reference leads to, or "(none)".
template <class T>
std::string NameOf(const Ref<T>& ref) {
    if (!ref) return "(none)";
    if constexpr (std::is_same_v<T, GameObject>)
        return ref->name;
    else
        return ref->gameObject().name;
}

/// An object's box on a screen of `screen` pixels: every vertex of its meshes and its children's projected.
inline Rect ScreenBoxOf(const GameObject& object, const CameraView& camera, glm::vec2 screen) {
    Rect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    std::vector<MeshRenderer*> meshes;
    object.GetComponentsInChildren(meshes);
    for (const MeshRenderer* r : meshes) {
        if (!r->mesh) continue;
        const glm::mat4 m = r->transform().localToWorld();
        for (const Vertex& v : r->mesh->vertices) {
            const glm::vec3 at = WorldToScreen(camera, screen, glm::vec3(m * glm::vec4(v.position, 1.0f)));
            box.min = glm::min(box.min, glm::vec2(at));
            box.max = glm::max(box.max, glm::vec2(at));
        }
    }
    return box;
}

class GameScenesTest : public PhysicsTest {
protected:
    GameScenesTest() {
        ResetSharedValues();
        engine->scenes().SetList(GameSceneList());
    }
    ~GameScenesTest() override {
        // The shared instances point into this engine's scene: forget them before the next test.
        engine->scene().Clear();
        ResetSharedValues();
    }

    /// Builds the named scene now, as the game does at start-up.
    void Open(const std::string& name) {
        const int index = engine->scenes().IndexOf(name);
        ASSERT_GE(index, 0) << name;
        engine->scenes().LoadNow(index);
    }

    GameObject* Named(const std::string& name) const { return engine->scene().Find(name); }

    template <class T>
    T* FindComponent() const {
        return engine->scene().FindFirst<T>();
    }

    NullRenderBackend& screen() { return static_cast<NullRenderBackend&>(engine->renderer()); }
};

}  // namespace gf::test
