// HazardSpawners: the bomb, power-up and missile spawners of the game scene, their spawn points, and the
// emitters the game manager's power-up effects play.
#include <string>

#include "content/kit/ModelKit.h"
#include "content/models/HazardParts.h"
#include "content/templates/HazardTemplates.h"
#include "content/tuning/HazardTuning.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "hazards/BallonBob.h"
#include "hazards/BombSpawner.h"
#include "level/GameManager.h"
#include "platform/ParticleEffect.h"
#include "weapons/MissileSpawner.h"
#include "weapons/PowerUpSpawner.h"

namespace gf {

namespace {

namespace ht = hazard_tuning;

// The place is set through SetPosition after parenting, not through localPosition, so the given
// point is a world position and does not shift with where the parent stands.
Ref<GameObject> Point(Scene& scene, const std::string& name, GameObject& parent, const glm::vec3& world) {
    GameObject& point = scene.CreateObject(name, &parent.transform());
    point.transform().SetPosition(world);
    return point.Self();
}

// Everything but the particle count comes from the shared smoke settings, so a change to Smoke
// also changes the launch.
ParticleSettings LaunchPuff() {
    ParticleSettings s = hazard_parts::Smoke(0.8f);
    s.burst = 30;
    return s;
}

// The strong gravity pulls the coins back down after the upward throw, and the end colour has zero
// alpha, so they fade out instead of vanishing in mid-air.
ParticleSettings CoinShower() {
    ParticleSettings s;
    s.burst = 90;
    s.lifetimeMin = 0.9f;
    s.lifetimeMax = 1.6f;
    s.speedMin = 3.0f;
    s.speedMax = 8.0f;
    s.coneAngle = 70.0f;
    s.sizeStart = 0.4f;
    s.sizeEnd = 0.3f;
    s.colorStart = palette::kCoin;
    s.colorEnd = {1.0f, 0.95f, 0.5f, 0.0f};
    s.shape = 2;
    s.gravity = 9.0f;
    s.radius = 1.5f;
    return s;
}

// Plays for as long as infinite ammunition lasts: sparkles rising round the gun.
ParticleSettings InfiniteGlow() {
    // The burst of 12 makes the glow visible at once, and the rate then keeps it going. At 40 per
    // second and a mean life of 0.6 s about 24 sparkles are alive at a time. The start colour is
    // that of the first pickup kind, so reordering that table recolours the glow.
    ParticleSettings s;
    s.burst = 12;
    s.rate = 40.0f;
    s.loop = true;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 0.5f;
    s.speedMax = 1.5f;
    s.coneAngle = 40.0f;
    s.sizeStart = 0.12f;
    s.sizeEnd = 0.0f;
    s.colorStart = ht::kPickupKinds[0].colour;
    s.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    s.shape = 1;
    s.gravity = -1.0f;
    s.radius = 0.35f;
    return s;
}

}  // namespace

// Builds the three spawners, fills in their fields and links them with the game manager in both
// directions where needed. The pointers returned are to components living on scene objects, so
// they are good only as long as those objects are.
HazardSpawners AddHazards(Scene& scene, GameObject& normalSpawners, GameManager& gameManager,
                          const HazardTemplates& templates) {
    HazardSpawners out;
    const Ref<GameManager> gm = gameManager.Self<GameManager>();

    GameObject& bombObject = scene.CreateObject("BombSpawner", &normalSpawners.transform());
    BombSpawner& bombs = bombObject.AddComponent<BombSpawner>();
    bombs.gameManager = gm;
    bombs.bombs = templates.bombs;
    bombs.ballon = templates.ballon;
    // The balloon's own start sets its place; the third point only has to exist.
    bombs.poses = {Point(scene, "poses0", bombObject, ht::kBombDropLeft),
                   Point(scene, "poses1", bombObject, ht::kBombDropRight),
                   Point(scene, "poses2", bombObject, {0.0f, BallonBob::kStartHeight, layout::kLaneZ})};
    out.bombSpawner = &bombs;

    // Like the bomb spawner, this hangs under normalSpawners, so whatever is done to that parent
    // object reaches both.
    GameObject& pickupObject = scene.CreateObject("PowerUpSpawner", &normalSpawners.transform());
    PowerUpSpawner& pickups = pickupObject.AddComponent<PowerUpSpawner>();
    pickups.gameManager = gm;
    pickups.powerUps = templates.powerUps;
    // Despite its name, the field takes the wait between pickups here.
    pickups.timeBtwBomb = ht::kPickupWait;
    for (std::size_t i = 0; i < ht::kPickupDrops.size(); ++i)
        pickups.poses.push_back(Point(scene, "poses" + std::to_string(i), pickupObject, ht::kPickupDrops[i]));
    out.powerUpSpawner = &pickups;

    // Created without a parent, unlike the other two, so it does not depend on normalSpawners.
    GameObject& missileObject = scene.CreateObject("missileSpawner");
    missileObject.transform().SetPosition(ht::kMissileLaunch);
    MissileSpawner& missiles = missileObject.AddComponent<MissileSpawner>();
    missiles.missile = templates.missile;
    out.missileSpawner = &missiles;

    // Set unconditionally, replacing a spawner assigned earlier, whereas the emitters below are
    // only filled in when missing.
    gameManager.missileSpawner = missiles.Self<MissileSpawner>();
    // Emitters the scene has already given the game manager stay.
    if (!gameManager.missileParticle)
        gameManager.missileParticle =
            kit::AddEmitter(scene, "missileParticle", ht::kMissileLaunch, LaunchPuff())
                .Self<ParticleEffect>();
    // Each emitter is tested by itself, so a scene that supplies only some of them gets just the
    // others made here.
    if (!gameManager.coinBlaster)
        gameManager.coinBlaster =
            kit::AddEmitter(scene, "coinBlaster", ht::kCoinBurst, CoinShower()).Self<ParticleEffect>();
    // Just in front of the gun, so it reads as the gun's own glow.
    if (!gameManager.infiniteParticleSystem)
        gameManager.infiniteParticleSystem =
            kit::AddEmitter(scene, "infiniteParticleSystem",
                            layout::kHolderPosition + glm::vec3(0.3f, 0.1f, 0.9f), InfiniteGlow())
                .Self<ParticleEffect>();
    // The blaster has no spawner: the game manager receives the template itself and the place for
    // it.
    gameManager.blaster = templates.blaster;
    gameManager.powerUpPos = ht::kBlasterCentre;
    return out;
}

// Each call builds a fresh set of meshes, materials and templates. A caller that already has
// templates should pass them to the other overload instead of paying for a second set.
HazardSpawners AddHazards(Scene& scene, GameObject& normalSpawners, GameManager& gameManager) {
    return AddHazards(scene, normalSpawners, gameManager, MakeHazardTemplates());
}

}  // namespace gf
