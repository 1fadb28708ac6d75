// A small game scene for the boss tests: the level fixture's game manager and display, the boss sounds, and
// builders for the bosses and for marker templates whose copies the tests count.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bosses/BossBombSpawner.h"
#include "core/SettingKeys.h"
#include "level/GameSceneFixture.h"
#include "platform/Scene.h"

namespace gf::test {

/// A template whose copies are bare objects named `name`.
inline TemplateRef Marker(const std::string& name) {
    return MakeTemplate(name, [](GameObject&) {});
}

class BossTest : public GameSceneTest {
protected:
    BossTest() { BossBombSpawner::ResetShared(); }
    ~BossTest() override { BossBombSpawner::ResetShared(); }

    /// The game scene at a stored level index (0-based), past the boss-level pause. `before` runs inside the
    /// build, after the fixture's fields are set.
    GameScene Level(int levelNo, const std::function<void(GameScene&)>& before = {}) {
        store().SetInt(keys::LevelNo, levelNo);
        GameScene g = BuildGame([&](GameScene& s) {
            for (const char* name : {"Land4", "BombDestroy", "VDestroy", "Error", "MissileLaunch"}) {
                Sound sound;
                sound.name = name;
                sound.clip = SilentClip(name);
                s.audio->sounds.push_back(std::move(sound));
            }
            if (before) before(s);
        });
        Frames(1);
        RunUntilTimeRuns();
        return g;
    }

    /// Live copies (not being removed) of the object name.
    std::vector<GameObject*> Copies(const std::string& name) {
        std::vector<GameObject*> out;
        for (const auto& o : scene().objects())
            if (o->name == name && !o->removing()) out.push_back(o.get());
        return out;
    }
    int Count(const std::string& name) { return static_cast<int>(Copies(name).size()); }

    /// A point object at a world position.
    Ref<GameObject> Point(const std::string& name, const glm::vec3& at) {
        GameObject& o = Make(name);
        o.transform().localPosition = at;
        return o.Self();
    }

    int LevelsEnded() const { return static_cast<int>(engine->telemetry().levels.size()); }
};

}  // namespace gf::test
