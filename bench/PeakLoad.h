// PeakLoad: the game scene at the heaviest load the benchmarks name: a boss level (the spawner boss on its
// path) with its virus stream grown by extra viruses from the stream's own templates bouncing in the lane,
// optionally ten time bombs and a homing-missile salvo, and the gun firing.
#pragma once

#include <memory>
#include <vector>

#include "GameRig.h"
#include "bosses/BossLevelSpawner.h"
#include "content/templates/HazardTemplates.h"
#include "content/tuning/HazardTuning.h"
#include "content/tuning/Layout.h"
#include "core/SettingKeys.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "platform/Body.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "weapons/MissileSpawner.h"
#include "weapons/Weapon.h"

namespace gf::bench {

inline constexpr int kPeakBombs = 10;

inline glm::vec3 PeakSlot(int i) {
    // Eight to a row across the lane, rows stacked upwards; they settle into bouncing within a second.
    return {-7.0f + static_cast<float>(i % 8) * 2.0f, 1.5f + static_cast<float>(i / 8) * 2.6f,
            layout::kLaneZ};
}

struct PeakLoad {
    std::unique_ptr<Engine> engine;
    HazardTemplates hazards;  // what the spawned hazards were made from
};

/// Loads the game scene on `engine` at its first boss level (level 5, the spawner boss), spawns `viruses`
/// more into the boss's stream, holds the trigger down and runs warmUpFrames frames without drawing. The
/// salvo, when asked for, starts at once: three missiles two seconds apart. The scene's own missile spawner
/// is used where it has one. The boss and its stream keep going while measured, as in the game.
inline PeakLoad BuildPeakLoad(std::unique_ptr<Engine> engine, int viruses, bool hazards, int warmUpFrames) {
    PeakLoad load{std::move(engine), {}};
    Engine& e = *load.engine;
    const bool drawing = e.renderEnabled;
    e.renderEnabled = false;
    e.settings().SetInt(keys::LevelNo, 4);
    e.settings().SetInt(keys::BossLevelNo, 0);
    LoadNow(e, "FPS");
    e.RunFrame();
    Scene& scene = e.scene();
    GameManager* gm = scene.FindFirst<GameManager>();
    const BossLevelSpawner* stream = scene.FindFirst<BossLevelSpawner>();
    if (!gm || !stream) return load;
    const std::vector<TemplateRef> sizes = stream->leftViruses;

    for (int i = 0; i < viruses && !sizes.empty(); ++i) {
        GameObject& o = scene.Spawn(*sizes[static_cast<std::size_t>(i) % sizes.size()], PeakSlot(i));
        if (Virus* v = o.GetComponent<Virus>()) {
            // Spawned inside the field: no glide in through the wall. The stream's templates make starters,
            // which put their ball away as they are made until the glide is over: it is taken out again here,
            // or the germ would fall through the ground with no shape.
            v->starter = false;
            if (v->circleCollider) v->circleCollider->SetShapeEnabled(true);
            v->multiplier = i % 2 ? 1 : -1;
        }
    }
    if (hazards) {
        load.hazards = MakeHazardTemplates();
        for (int i = 0; i < kPeakBombs && !load.hazards.bombs.empty(); ++i) {
            GameObject& o =
                scene.Spawn(*load.hazards.bombs[0], PeakSlot(viruses + i) + glm::vec3(0.5f, 0.0f, 0.0f));
            if (Bomb* b = o.GetComponent<Bomb>()) {
                b->timeT = 1000000;  // ticks on, never goes off while measured
                b->multiplier = i % 2 ? -1 : 1;
            }
        }
        MissileSpawner* missiles = scene.FindFirst<MissileSpawner>();
        if (!missiles) {
            GameObject& o = scene.CreateObject("missileSpawner");
            o.transform().SetPosition(hazard_tuning::kMissileLaunch);
            missiles = &o.AddComponent<MissileSpawner>();
            missiles->missile = load.hazards.missile;
        }
        gm->Begin(missiles->SpawnMissiles());
    }
    // The finger holds the trigger down; the magazine never runs dry while measured.
    Weapon::ammo = 1000000;
    e.input().PointerDown(e.renderer().ScreenSize() * glm::vec2(0.5f, 0.42f));
    for (int f = 0; f < warmUpFrames; ++f) e.RunFrame();
    e.renderEnabled = drawing;
    return load;
}

}  // namespace gf::bench
