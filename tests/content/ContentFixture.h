// The game's own scenes, built headless on the real physics from an empty store.
#pragma once

#include <string>
#include <type_traits>

#include "content/scenes/GameScenes.h"
#include "support/SharedValues.h"
#include "platform/Engine.h"
#include "platform/NullRenderBackend.h"
#include "platform/Scene.h"
#include "support/PhysicsFixture.h"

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
