// A small stage for hazard and pickup tests: a game manager, an audio manager whose sounds count, and
// templates that record where and when they were spawned.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/SharedValues.h"
#include "hazards/BombSpawner.h"
#include "level/GameManager.h"
#include "platform/AudioClip.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "weapons/PowerUpSpawner.h"

namespace gf::test {

/// One spawned copy of a recording template.
struct SpawnRecord {
    double clock;
    glm::vec3 position;
};
using SpawnLog = std::map<std::string, std::vector<SpawnRecord>>;

inline void ResetHazardShared() {
    ResetSharedValues();
    BombSpawner::ResetShared();
    PowerUpSpawner::ResetShared();
}

/// The named sounds the hazards, pickups and effects play.
inline std::vector<Sound> HazardSounds() {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(1000, 0);
    std::vector<Sound> out;
    for (const char* name : {"Blast", "BombDestroy", "PUDestroy", "Infinite", "Blaster", "PUCoin", "MGun",
                             "MissileStart", "MissileLaunch", "MissileDestroy", "Complete", "Gun0"}) {
        Sound s;
        s.name = name;
        s.clip = clip;
        out.push_back(std::move(s));
    }
    return out;
}

/// Logs its object's spawn (the clock and the spawn position) when created.
struct SpawnProbe : Component {
    std::shared_ptr<SpawnLog> log;
    std::string name;
    void OnCreate() override { (*log)[name].push_back({time().clock, transform().position()}); }
};

class HazardTest : public EngineTest {
protected:
    explicit HazardTest(EngineBackends backends = {}) : EngineTest(std::move(backends)) {
        ResetHazardShared();
    }
    ~HazardTest() override { ResetHazardShared(); }

    /// The audio manager and the game manager (created, not yet started).
    void BuildManagers() {
        scene().Build([&](Scene& s) {
            s.CreateObject("AudioManager").AddComponent<AudioManager>().sounds = HazardSounds();
            gm = &s.CreateObject("GameManager").AddComponent<GameManager>();
        });
    }

    /// A template with nothing in it that logs each copy's spawn under its name.
    TemplateRef Recorder(const std::string& name) {
        std::shared_ptr<SpawnLog> log = spawns;
        return MakeTemplate(name, [log, name](GameObject& root) {
            auto& probe = root.AddComponent<SpawnProbe>();
            probe.log = log;
            probe.name = name;
        });
    }
    int Spawned(const std::string& name) const {
        const auto it = spawns->find(name);
        return it == spawns->end() ? 0 : static_cast<int>(it->second.size());
    }
    /// Live objects (not being removed) of a name.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine->scene().objects())
            if (o->name == name && !o->removing()) ++n;
        return n;
    }
    int Played(const std::string& name) const {
        const auto& m = engine->telemetry().soundsStarted;
        const auto it = m.find(name);
        return it == m.end() ? 0 : it->second;
    }
    Settings& store() { return engine->settings(); }

    GameManager* gm = nullptr;
    std::shared_ptr<SpawnLog> spawns = std::make_shared<SpawnLog>();
};

}  // namespace gf::test
