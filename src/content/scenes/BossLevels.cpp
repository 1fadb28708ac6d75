// BossLevels: the variants under the boss-level object, wired to the game manager and the display.
#include "content/scenes/BossLevels.h"

#include <string>
#include <vector>

#include "bosses/BossBomb.h"
#include "bosses/BossBombSpawner.h"
#include "bosses/BossLevelManager.h"
#include "bosses/BossLevelSpawner.h"
#include "bosses/RoboBoss.h"
#include "bosses/SpawnerBoss.h"
#include "content/kit/ModelKit.h"
#include "content/models/BossModels.h"
#include "content/models/HazardParts.h"
#include "content/scenes/BossHud.h"
#include "content/sound/SoundNames.h"
#include "content/templates/HazardTemplates.h"
#include "content/templates/VirusTemplates.h"
#include "content/tuning/BossTuning.h"
#include "content/tuning/HazardTuning.h"
#include "content/tuning/Palette.h"
#include "content/tuning/Tuning.h"
#include "hazards/BallonBob.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Ui.h"
#include "views/BossCues.h"
#include "views/Pulse.h"
#include "views/ScaleBar.h"
#include "views/ShowAlong.h"
#include "views/Spin.h"

namespace gf {

namespace {

namespace bt = boss_tuning;
using boss_models::BossBody;

// Builds the three boss fights under the boss-level object and ties them to the game manager and
// the heads-up display. BuildBossLevels makes the shared templates, meshes, arena and panels
// first, then one inactive variant per fight, and hands the results to the BossLevelManager and
// the returned BossLevels. The small helpers create objects and streams, while the Build functions
// each assemble one boss from a body, a behaviour component and a BossCues. Order matters: a boss
// needs its panel's bar, and ScaleBar needs the finished bomb. The index 0 to 2 joins variant,
// stream interval and turn.
Ref<GameObject> Point(Scene& scene, const std::string& name, GameObject& parent, const glm::vec3& world) {
    GameObject& point = scene.CreateObject(name, &parent.transform());
    point.transform().SetPosition(world);
    return point.Self();
}

// The index becomes part of the name, so index 1 gives "bossLevels1". The variant is switched off
// before anything is put under it, so the fight is assembled beneath an inactive parent and waits
// there for its turn.
GameObject& Variant(Scene& scene, GameObject& blM, int index) {
    GameObject& v = scene.CreateObject("bossLevels" + std::to_string(index), &blM.transform());
    v.SetActive(false);
    return v;
}

/// The released templates of the given sizes, from one side's list.
std::vector<TemplateRef> OfSizes(const std::vector<TemplateRef>& list, std::initializer_list<int> sizes) {
    // The list carries no sizes of its own: entry i is taken to have the size kReleasedSizes[i],
    // so both must stay in the same order. The result keeps the order of the list, not that of the
    // wanted sizes.
    std::vector<TemplateRef> out;
    // Stops at the shorter of the two, so a list with fewer or more entries than kReleasedSizes is
    // never read past its end; surplus entries are left out.
    for (std::size_t i = 0; i < list.size() && i < tuning::kReleasedSizes.size(); ++i)
        for (const int size : sizes)
            if (tuning::kReleasedSizes[i] == size) out.push_back(list[i]);
    // Empty when no size matches or the list is empty, so callers that take front() have to check
    // first.
    return out;
}

/// The same virus dropped from above instead of gliding in from a wall: it gets the start push and falls.
TemplateRef Dropped(const TemplateRef& base, const std::string& name) {
    // A missing base gives a missing template, rather than one whose build would dereference null
    // later.
    if (!base) return nullptr;
    // The lambda holds its own copy of the base reference, because it runs whenever the template
    // is built, long after this call has returned. The base template itself is not changed, so the
    // streams go on using it with its own start behaviour.
    return MakeTemplate(name, [base](GameObject& root) {
        base->build(root);
        // Must come after the base build, which is what puts the Virus on the root; before it
        // there would be no flag to clear. A root without a Virus passes through unchanged.
        if (auto* v = root.GetComponent<Virus>()) v->starter = false;
    });
}

// Puts one virus stream under a variant, so it is active only while that variant is. The value
// `every` goes straight into the time between viruses, and the returned reference stays owned by
// the scene.
BossLevelSpawner& AddStream(Scene& scene, GameObject& variant, GameManager& gm, const VirusTemplates& viruses,
                            float every) {
    GameObject& holder = scene.CreateObject("bossLevelSpawner", &variant.transform());
    auto& stream = holder.AddComponent<BossLevelSpawner>();
    stream.gameManager = gm.Self<GameManager>();
    stream.timeBtwVirus = every;
    // The middle sizes: the boss is the fight, the stream keeps the field busy.
    stream.leftViruses = OfSizes(viruses.leftViruses, {tuning::kMedium, tuning::kSmall});
    stream.rightViruses = OfSizes(viruses.rightViruses, {tuning::kMedium, tuning::kSmall});
    // Both points are children of the holder and so live and hide with the stream. The left list
    // belongs with leftPos and the right list with rightPos; swapping one pair alone would send
    // viruses in from the wrong side.
    stream.leftPos = Point(scene, "leftPos", holder, bt::kStreamLeft);
    stream.rightPos = Point(scene, "rightPos", holder, bt::kStreamRight);
    return stream;
}

// Builds both warning beacons under one parent, so the manager can show or hide the pair through a
// single object. It starts hidden.
GameObject& BuildArena(Scene& scene, GameObject& blM, const hazard_parts::Meshes& meshes) {
    GameObject& arena = scene.CreateObject("trunONObject", &blM.transform());
    // One material serves both lamps. The Pulse added at the end drives this same material, so the
    // two beacons change together; a material per lamp would need a Pulse each.
    const MaterialRef lamp = MakeMaterial("boss beacon", bt::kBeacon, 0.6f, 1.0f);
    const MaterialRef housing = MakeMaterial("boss beacon housing", {0.18f, 0.19f, 0.23f, 1.0f}, 0.7f);
    const MaterialRef mirror = MakeMaterial("boss beacon mirror", {1.0f, 0.9f, 0.8f, 1.0f}, 1.0f, 0.6f);
    ParticleSettings glow = hazard_parts::Sparks(bt::kBeacon, 4, 1.2f);
    // Sparks supplies a finished effect; these lines override its rate, looping and gravity to
    // turn it into a steady glow. Each beacon then receives its own copy of the settings.
    glow.rate = 10.0f;
    glow.loop = true;
    glow.gravity = -1.0f;
    for (const glm::vec3& at : {bt::kBeaconLeft, bt::kBeaconRight}) {
        GameObject& beacon = scene.CreateObject("beacon", &arena.transform());
        beacon.transform().SetPosition(at);
        // A warning light on a bracket: base, a glass dome that blinks, a mirror turning inside it.
        const float side = at.x < 0.0f ? -1.0f : 1.0f;
        // The sign pushes the bracket away from the middle of the field: its centre lies 0.35 out
        // and half its width is 0.35, so it runs from the beacon's axis to 0.7 on the outer side,
        // left or right.
        kit::AddPart(beacon, "bracket", meshes.box, housing, {0.35f * side, -0.45f, 0.0f},
                     {0.7f, 0.14f, 0.3f});
        kit::AddPart(beacon, "base", meshes.cylinder, housing, {0.0f, -0.32f, 0.0f}, {0.62f, 0.2f, 0.62f});
        kit::AddPart(beacon, "lamp", meshes.sphere, lamp, {0.0f, 0.0f, 0.0f}, {0.5f, 0.62f, 0.5f});
        // The mirror gets its own pivot so that Spin turns only the reflector. The reflector sits
        // 0.18 off the pivot's axis and therefore circles inside the lamp, while bracket, base and
        // cap stay still.
        GameObject& turn = scene.CreateObject("mirror", &beacon.transform());
        turn.AddComponent<Spin>().speed = 240.0f;
        kit::AddPart(turn, "reflector", meshes.box, mirror, {0.0f, 0.02f, 0.18f}, {0.3f, 0.24f, 0.05f});
        kit::AddPart(beacon, "cap", meshes.cylinder, housing, {0.0f, 0.33f, 0.0f}, {0.3f, 0.06f, 0.3f});
        beacon.AddComponent<ParticleEffect>().settings = glow;
    }
    arena.AddComponent<Pulse>().material = lamp;
    arena.SetActive(false);
    return arena;
}

// Assembles the first fight. The body is built before the components because they take their spawn
// point, particles, animation and sounds from it; `panel.bar` must not be null.
SpawnerBoss& BuildSpawnerBoss(Scene& scene, GameObject& variant, GameManager& gm,
                              const VirusTemplates& viruses, const HazardTemplates& hazards,
                              const boss_models::BossEffects& effects, const hazard_parts::Meshes& meshes,
                              const BossPanel& panel) {
    GameObject& root = scene.CreateObject("spawnerBoss", &variant.transform());
    // The start position is the same constant as pointA below, so the boss begins at one end of
    // its path and makes no jump when it starts to move.
    root.transform().SetPosition(bt::kSpawnerPathA);
    const BossBody body = boss_models::BuildSpawnerBossBody(root, meshes);
    auto& boss = root.AddComponent<SpawnerBoss>();
    boss.blastParticle = effects.spawnerBlast;
    boss.gameManager = gm.Self<GameManager>();
    boss.spawnerSlider = panel.bar->Self<Slider>();
    boss.spawnPos = body.spawnPos->Self();
    // A wave: a small virus each way and a time bomb that must be defused.
    const std::vector<TemplateRef> left = OfSizes(viruses.leftViruses, {tuning::kSmall});
    const std::vector<TemplateRef> right = OfSizes(viruses.rightViruses, {tuning::kSmall});
    // Each wave entry is added only if its source list has something in it, since front() on an
    // empty vector is undefined. With every list filled the order is left virus, right virus,
    // bomb; an empty list just makes the wave shorter.
    if (!left.empty()) boss.bombs.push_back(Dropped(left.front(), "waveVirusLeft"));
    if (!right.empty()) boss.bombs.push_back(Dropped(right.front(), "waveVirusRight"));
    if (!hazards.bombs.empty()) boss.bombs.push_back(hazards.bombs.front());
    boss.spawnParticle = body.spawnParticle->Self<ParticleEffect>();
    boss.pointA = bt::kSpawnerPathA;
    boss.pointB = bt::kSpawnerPathB;
    boss.anim = body.anim->Self<AnimationController>();

    auto& cues = root.AddComponent<BossCues>();
    // Copies the reference already set on the boss, so this line has to stay below the one that
    // fills spawnParticle. The same holds for gameManager two lines down.
    cues.waveEffect = boss.spawnParticle;
    cues.waveSound = sounds::MissileLaunch;
    cues.gameManager = boss.gameManager;
    cues.lossEffect = body.lossEffect->Self<ParticleEffect>();
    cues.lossSound = body.lossSound->Self<AudioSource>();
    return boss;
}

// Assembles the second fight's bomb. No slider is passed in, unlike for the other two bosses: its
// bar is linked from outside by the ScaleBar in BuildBossLevels.
BossBomb& BuildBossBomb(Scene& scene, GameObject& variant, GameManager& gm,
                        const boss_models::BossEffects& effects, const hazard_parts::Meshes& meshes) {
    GameObject& root = scene.CreateObject("bossBomb", &variant.transform());
    root.transform().SetPosition(bt::kBossBombStart);
    const BossBody body = boss_models::BuildBossBombBody(root, meshes);
    auto& bomb = root.AddComponent<BossBomb>();
    bomb.gameManager = gm.Self<GameManager>();
    bomb.timeBomb = false;
    // These two limits are also the range of the bomb's bar in BuildBossLevels, so bar and bomb
    // agree on what full and empty mean. Change the constants rather than one of the uses.
    bomb.maxSize = bt::kBossBombMaxSize;
    bomb.minSize = bt::kBossBombMinSize;
    bomb.destroyed = effects.bossBombDefused;
    bomb.blast = effects.bossBombBlast;
    bomb.rb = body.body->Self<Body>();
    bomb.collisionForce = bt::kBossBombLanding;
    bomb.velocity = bt::kBossBombVelocity;
    bomb.sideCollisionForce = bt::kBossBombSide;

    auto& cues = root.AddComponent<BossCues>();
    cues.growthEffect = body.growthEffect->Self<ParticleEffect>();
    cues.growthSound = body.growthSound->Self<AudioSource>();
    return bomb;
}

// The spawner that runs beside the boss bomb, under the same variant, so both appear and disappear
// together. It uses the ordinary hazard templates for its bombs and its balloon.
BossBombSpawner& BuildBossBombSpawner(Scene& scene, GameObject& variant, GameManager& gm,
                                      const HazardTemplates& hazards) {
    GameObject& holder = scene.CreateObject("bossBombSpawner", &variant.transform());
    auto& spawner = holder.AddComponent<BossBombSpawner>();
    spawner.bbS = true;
    // The order left, right, centre fixes the indices 0 to 2. The third point lies at x = 0 in the
    // lane, at the height BallonBob starts from, so a change to that constant moves it too.
    spawner.poses = {Point(scene, "poses0", holder, hazard_tuning::kBombDropLeft),
                     Point(scene, "poses1", holder, hazard_tuning::kBombDropRight),
                     Point(scene, "poses2", holder, {0.0f, BallonBob::kStartHeight, layout::kLaneZ})};
    spawner.gameManager = gm.Self<GameManager>();
    spawner.bombs = hazards.bombs;
    spawner.ballon = hazards.ballon;
    return spawner;
}

// Assembles the third fight. The size limits set here are the same constants that give the robot's
// bar its range, and `panel.bar` must not be null.
RoboBoss& BuildRobot(Scene& scene, GameObject& variant, GameManager& gm,
                     const boss_models::BossEffects& effects, const hazard_parts::Meshes& meshes,
                     const BossPanel& panel) {
    GameObject& root = scene.CreateObject("roboBoss", &variant.transform());
    root.transform().SetPosition(bt::kRobotStart);
    const BossBody body = boss_models::BuildRobotBody(root, meshes);
    auto& robot = root.AddComponent<RoboBoss>();
    robot.roboHitted = effects.robotSwallow;
    robot.roboSlider = panel.bar->Self<Slider>();
    robot.gameManager = gm.Self<GameManager>();
    robot.increaser = bt::kRobotIncreaser;
    robot.maxSize = bt::kRobotMaxSize;
    robot.minSize = bt::kRobotMinSize;
    robot.destroyed = effects.robotBeaten;
    robot.rb = body.body->Self<Body>();
    robot.collisionForce = bt::kRobotHop;
    robot.velocity = bt::kRobotVelocity;
    robot.multiplier = 1;
    // The renderer named by the body as its flash part goes together with the two colours below.
    // The normal colour is the metal constant, which needs to match the look of the body or the
    // robot would change colour after its first hit.
    robot.meshRenderer = body.flash->Self<MeshRenderer>();
    robot.hittedColor = bt::kRobotHitFlash;
    robot.normalColor = bt::kRobotMetal;

    auto& cues = root.AddComponent<BossCues>();
    cues.growthEffect = body.growthEffect->Self<ParticleEffect>();
    cues.growthSound = body.growthSound->Self<AudioSource>();
    cues.gameManager = robot.gameManager;
    cues.lossEffect = body.lossEffect->Self<ParticleEffect>();
    cues.lossSound = body.lossSound->Self<AudioSource>();
    return robot;
}

}  // namespace

BossLevels BuildBossLevels(Scene& scene, GameObject& blM, GameObject& bossLevelUI, GameManager& gameManager,
                           const fx::EffectTemplates& effects) {
    const VirusTemplates viruses = MakeVirusTemplates(effects);
    const HazardTemplates hazards = MakeHazardTemplates();
    const boss_models::BossEffects bossEffects = boss_models::MakeBossEffects();
    // Held here for the whole build, as the helpers only borrow a reference to the meshes.
    const std::shared_ptr<const hazard_parts::Meshes> meshes = hazard_parts::MakeMeshes();
    // Beside the boss-level caption, so the panels hide with the display when the level ends.
    Transform* hud = bossLevelUI.transform().parent();
    // Stays null when the game manager has no level slider. BuildBossPanel then places each bar in
    // its own hint panel, so the bosses still get their bars.
    Transform* levelPanel =
        gameManager.levelSlider ? gameManager.levelSlider->gameObject().transform().parent() : nullptr;

    BossLevels out;
    auto& manager = blM.AddComponent<BossLevelManager>();
    out.manager = &manager;
    // The progress bar plays no part in a boss level: the boss decides it.
    if (gameManager.levelSlider) manager.trunOffObject = gameManager.levelSlider->gameObject().Self();
    out.arena = &BuildArena(scene, blM, *meshes);
    manager.trunONObject = out.arena->Self();

    // All panels are made before the bosses, because the spawner boss and the robot take their bar
    // as they are built.
    const BossPanel spawnerPanel =
        BuildBossPanel(scene, hud, levelPanel, "spawnerBossPanel", "Shoot the boss!", "spawnerSlider",
                       palette::kWarning, 0.0f, 40.0f);
    const BossPanel bombPanel =
        BuildBossPanel(scene, hud, levelPanel, "bl2", "Shoot the bomb down to size!", "bossBombSize",
                       hazard_tuning::kFire, bt::kBossBombMinSize, bt::kBossBombMaxSize);
    const BossPanel robotPanel =
        BuildBossPanel(scene, hud, levelPanel, "bl3", "Don't let the robot grow!", "roboSlider",
                       palette::kGreen, bt::kRobotMinSize, bt::kRobotMaxSize);
    out.spawnerPanel = spawnerPanel.panel;
    out.bl2 = bombPanel.panel;
    out.bl3 = robotPanel.panel;
    manager.bl2 = out.bl2->Self();
    manager.bl3 = out.bl3->Self();

    // Listed in turn order, matching the variant indices: spawner boss, boss bomb, robot. The loop
    // below relies on this.
    const float streams[] = {bt::kSpawnerBossStream, bt::kBossBombStream, bt::kRoboBossStream};
    for (int i = 0; i < 3; ++i) {
        GameObject& variant = Variant(scene, blM, i);
        out.variants[static_cast<std::size_t>(i)] = &variant;
        // The push order is the turn order the manager sees, so bossLevels[i] and out.variants[i]
        // are the same object.
        manager.bossLevels.push_back(variant.Self());
        out.streams[static_cast<std::size_t>(i)] =
            &AddStream(scene, variant, gameManager, viruses, streams[static_cast<std::size_t>(i)]);
    }

    GameObject& first = *out.variants[0];
    out.spawnerBoss =
        &BuildSpawnerBoss(scene, first, gameManager, viruses, hazards, bossEffects, *meshes, spawnerPanel);
    // The manager has fields for bl2 and bl3 but is given no panel for the spawner boss. This
    // component on the variant ties that panel to it instead.
    first.AddComponent<ShowAlong>().companion = out.spawnerPanel->Self();

    GameObject& second = *out.variants[1];
    out.bossBomb = &BuildBossBomb(scene, second, gameManager, bossEffects, *meshes);
    out.bossBombSpawner = &BuildBossBombSpawner(scene, second, gameManager, hazards);
    // Sits on the panel and joins the bar to the bomb's object. It must follow BuildBossBomb,
    // since out.bossBomb is null until then.
    auto& size = out.bl2->AddComponent<ScaleBar>();
    size.bar = bombPanel.bar->Self<Slider>();
    size.target = out.bossBomb->gameObject().Self();

    out.roboBoss = &BuildRobot(scene, *out.variants[2], gameManager, bossEffects, *meshes, robotPanel);
    return out;
}

}  // namespace gf
