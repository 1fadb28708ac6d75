// FpsScene: assembles the game scene and wires the game manager to every part it drives.
#include "content/scenes/FpsScene.h"

#include "content/kit/ModelKit.h"
#include "content/scenes/BossLevels.h"
#include "content/scenes/DeathScreen.h"
#include "content/scenes/FpsField.h"
#include "content/scenes/FpsHud.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/Services.h"
#include "content/templates/Effects.h"
#include "content/templates/HazardTemplates.h"
#include "content/templates/PlayerRig.h"
#include "content/templates/VirusTemplates.h"
#include "content/themes/ThemeSetup.h"
#include "content/tuning/Layout.h"
#include "content/tuning/LevelLimit.h"
#include "content/tuning/Palette.h"
#include "content/tuning/Tuning.h"
#include "controls/GunTouchController.h"
#include "controls/OurCamera.h"
#include "controls/TouchField.h"
#include "core/SettingKeys.h"
#include "frontend/LevelLoader.h"
#include "frontend/UIManager.h"
#include "level/GameManager.h"
#include "level/LevelSpawner.h"
#include "platform/Engine.h"
#include "platform/ParticleEffect.h"
#include "weapons/Weapon.h"

namespace gf {

namespace {

// Assembles the game scene and joins its parts through references, with the game manager at the
// centre. BuildFps runs in order of dependency: services, field, touch field, manager, gun,
// spawner, overlay and other screens, then effects, hazards and bosses. Later steps read what
// earlier ones stored: the hazards use normalSpawners from BuildSpawner, and the boss levels use
// bossLevelUI from BuildFpsHud. One set of effect templates is made up front and shared by the
// field, the gun, the spawner and the boss levels.
void BuildSpawner(Scene& scene, GameManager& gm, const FpsField& field, const fx::EffectTemplates& effects) {
    GameObject& group = scene.CreateObject("normalSpawners");
    auto& spawner = scene.CreateObject("levelSpawner", &group.transform()).AddComponent<LevelSpawner>();
    VirusTemplates viruses = MakeVirusTemplates(effects);
    spawner.leftViruses = std::move(viruses.leftViruses);
    spawner.rightViruses = std::move(viruses.rightViruses);
    spawner.leftPos = field.leftPos->Self();
    spawner.rightPos = field.rightPos->Self();
    spawner.timeBtwVirus = tuning::kTimeBtwVirus;
    spawner.gameManager = gm.Self<GameManager>();
    spawner.endGame =
        kit::AddEmitter({scene, &group.transform()}, "endGame", {0.0f, 9.0f, layout::kLaneZ}, fx::Confetti())
            .Self<ParticleEffect>();
    gm.normalSpawners = group.Self();
    gm.levelSpawner = spawner.Self<LevelSpawner>();
}

// Places the emitters that the manager holds directly. The level spawner's own confetti is not
// among them; it is made with the spawner and belongs to its group.
void BuildEffects(Scene& scene, GameManager& gm) {
    gm.fireWorks = kit::AddEmitter(scene, "fireWorks", layout::kFireworksPosition, fx::Fireworks())
                       .Self<ParticleEffect>();
    gm.bossLevel = kit::AddEmitter(scene, "bossLevel", {0.0f, 6.0f, layout::kLaneZ}, fx::Confetti())
                       .Self<ParticleEffect>();
    gm.missileParticle =
        kit::AddEmitter(scene, "missileParticle", layout::kHolderPosition, fx::Sparkle(palette::kWarning))
            .Self<ParticleEffect>();
    gm.coinBlaster = kit::AddEmitter(scene, "coinBlaster", {0.0f, 4.0f, layout::kLaneZ - 3.0f},
                                     fx::Sparkle(palette::kCoin))
                         .Self<ParticleEffect>();
    // A local copy of the sparkle settings turned into a lasting glow: looping is switched on and
    // the rate set before the emitter is made from it. The other sparkles here keep their settings
    // as they come.
    ParticleSettings glow = fx::Sparkle(palette::kGreen);
    glow.rate = 25.0f;
    glow.loop = true;
    gm.infiniteParticleSystem =
        kit::AddEmitter(scene, "infiniteParticleSystem", layout::kHolderPosition, glow)
            .Self<ParticleEffect>();
}

}  // namespace

void BuildFps(Scene& scene) {
    AddServices(scene);
    // Theme 0 is used when no choice has been stored.
    const palette::Theme& theme = palette::ThemeFor(scene.engine().settings().GetInt(keys::Theme, 0));
    const fx::EffectTemplates effects = fx::MakeEffectTemplates();

    const FpsField field = BuildFpsField(scene, theme, effects);
    AddThemes(scene, field.ground);
    // Made before the touch aiming, so each frame the field's drag is ready when the aiming reads it.
    TouchField& touch = BuildTouchField(scene);

    auto& gm = scene.CreateObject("gameManager").AddComponent<GameManager>();
    gm.lastLevelNo = tuning::MaxLevelNo();
    const Ref<GameManager> gmRef = gm.Self<GameManager>();
    // Camera and manager refer to each other, so this link can only be made once both exist; the
    // field is built first and completed here.
    field.ourCamera->gameManager = gmRef;
    gm.ourCamera = field.ourCamera->Self<OurCamera>();

    const PlayerRig rig = BuildPlayerRig(scene, effects);
    rig.weapon->gameManager = gmRef;
    rig.weapon->touchField = touch.Self<TouchField>();
    rig.gtc->gameManager = gmRef;
    rig.gtc->touchField = touch.Self<TouchField>();
    gm.weapon = rig.weapon->Self<Weapon>();
    gm.gtc = rig.gtc->Self<GunTouchController>();

    BuildSpawner(scene, gm, field, effects);

    auto& uiManager = scene.CreateObject("uIManager").AddComponent<UIManager>();
    auto& loader = scene.CreateObject("ll").AddComponent<LevelLoader>();
    gm.uIManager = uiManager.Self<UIManager>();
    gm.ll = loader.Self<LevelLoader>();
    const FpsHud hud = BuildFpsHud(scene, gm, uiManager, loader, touch);
    BuildDeathScreen(scene, uiManager, gm, *rig.weapon, loader);
    // The rig is built before the overlay, so its crosshair has to be filled in afterwards.
    rig.weapon->crossHair = hud.crossHair->Self();
    BuildLoadingScreen(scene, loader, hud_order::kLoading);

    BuildEffects(scene, gm);
    // Dereferences normalSpawners, so BuildSpawner must have run.
    AddHazards(scene, *gm.normalSpawners, gm);
    GameObject& bossHolder = scene.CreateObject("blM");
    // Switched off before the boss levels are built into it, so the holder is inactive from the
    // outset. The call below also needs the boss tag made by BuildFpsHud.
    bossHolder.SetActive(false);
    gm.blM = bossHolder.Self();
    BuildBossLevels(scene, bossHolder, *gm.bossLevelUI, gm, effects);
}

}  // namespace gf
