// The practice range scene: lays out the yard, the character, the guns and the screen overlay and wires
// the buttons.
#include "content/range/RangeScene.h"

#include "content/range/RangeCharacter.h"
#include "content/range/RangeGuns.h"
#include "content/range/RangeHud.h"
#include "content/range/RangeProps.h"
#include "content/sound/SoundBank.h"
#include "content/sound/SoundNames.h"
#include "controls/CameraController.h"
#include "controls/CharacterAnimations.h"
#include "controls/CharacterWeaponSets.h"
#include "controls/CrossHair.h"
#include "controls/Joystick.h"
#include "controls/OwnThirdPersonController.h"
#include "controls/TouchButton.h"
#include "controls/TouchField.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Presentation.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "services/GameSounds.h"
#include "weapons/Ammo.h"
#include "weapons/Gun.h"
#include "weapons/WeaponSwitching.h"

namespace gf {

namespace {

using range::UiPlace;

constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kMiddle{0.5f, 0.5f};

constexpr glm::vec4 kFireColor{1.0f, 0.55f, 0.15f, 0.9f};
constexpr glm::vec4 kAttackColor{0.93f, 0.25f, 0.3f, 0.9f};
constexpr glm::vec4 kToolColor{0.2f, 0.55f, 0.95f, 0.9f};
constexpr glm::vec4 kMenuColor{0.15f, 0.18f, 0.25f, 0.8f};

// Where the character starts, and how high its follow camera begins: the screen's middle then falls on
// the middle target's board.
constexpr glm::vec3 kStart{0.0f, 0.0f, 0.0f};
constexpr float kCameraHeight = 2.2f;

void ClickSound() {
    sound::PlayUninterupted(sounds::Click);
}

// The scene may be the first one opened: then it brings the two single instances that later scenes use.
void AddServices(Scene& scene) {
    if (!AudioManager::instance) {
        GameObject& o = scene.CreateObject("AudioManager");
        o.AddComponent<AudioManager>().sounds = GameSounds(!scene.engine().headless());
    }
    if (!AdManager::instance) scene.CreateObject("AdManager").AddComponent<AdManager>();
}

void AddLight(Scene& scene) {
    Presentation& p = scene.engine().presentation();
    p.sky.top = {0.32f, 0.6f, 0.95f};
    p.sky.horizon = {0.86f, 0.93f, 1.0f};
    p.sky.bottom = {0.62f, 0.72f, 0.56f};
    p.sky.fogDensity = 0.004f;
    GameObject& sun = scene.CreateObject("sun");
    sun.transform().SetRotation(LookRotation({0.35f, -0.8f, 0.5f}));
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.05f;
    light.ambient = {0.42f, 0.44f, 0.5f};
}

// A hold button whose press and release drive a TouchButton on the same object.
TouchButton& MakeTouchButton(Scene& scene, const std::string& name, const std::string& text,
                             const UiPlace& place, glm::vec4 color) {
    GameObject& o = range::MakeHoldButton(scene, name, text, place, color, nullptr, nullptr);
    TouchButton& button = o.AddComponent<TouchButton>();
    auto& events = *o.GetComponent<PointerEvents>();
    events.onPointerDown.push_back([b = button.Self<TouchButton>()](glm::vec2) {
        if (b) b->ButtonPressed();
    });
    events.onPointerUp.push_back([b = button.Self<TouchButton>()](glm::vec2) {
        if (b) b->ButtonUnPressed();
    });
    return button;
}

void BuildGunHud(Scene& scene, const range::HandGuns& guns) {
    const Ref<WeaponSwitching> ws = guns.switching;
    range::MakeHoldButton(
        scene, "fireButton", "FIRE", {kBottomRight, {-330.0f, 110.0f}, {130.0f, 130.0f}}, kFireColor,
        [ws] {
            if (ws) ws->Shoot();
        },
        [ws] {
            if (ws) ws->UnShoot();
        });
    range::MakeButton(
        scene, "scopeButton", "SCOPE", {kBottomRight, {-330.0f, 260.0f}, {120.0f, 120.0f}}, kToolColor,
        [ws] {
            if (ws) ws->Scope();
        },
        true);
    const char* names[] = {"PISTOL", "RIFLE"};
    for (int i = 0; i < 2; ++i) {
        range::MakeButton(scene, std::string("weapon") + names[i], names[i],
                          {kTopRight, {-360.0f + 150.0f * static_cast<float>(i), -55.0f}, {140.0f, 56.0f}},
                          kToolColor, [ws, i] {
                              ClickSound();
                              if (ws) ws->Weapon(i);
                          });
    }

    GameObject& stats =
        range::MakeUiObject(scene, "ammoStats", {kTopRight, {-210.0f, -125.0f}, {320.0f, 56.0f}});
    Label& label = range::AddText(stats, "", 40.0f);
    label.bold = true;
    auto& ammo = scene.CreateObject("ammo").AddComponent<Ammo>();
    ammo.ammoStats = label.Self<Label>();
    ammo.ws = ws;
    ammo.guns = {guns.pistol, guns.rifle};

    GameObject& cross = range::MakeUiObject(scene, "crossHair", {kMiddle, {0.0f, 0.0f}, {30.0f, 30.0f}});
    Image& ring = cross.AddComponent<Image>();
    ring.shape = 2;
    ring.color = {1.0f, 1.0f, 1.0f, 0.9f};
    if (ws) cross.AddComponent<CrossHair>().weapon = ws->gameObject().Self();
}

}  // namespace

void BuildRange(Scene& scene) {
    Engine& engine = scene.engine();
    AddServices(scene);
    AddLight(scene);
    range::BuildYard(scene);
    range::BuildTargets(scene);
    range::BuildPushables(scene);
    range::BuildSpinner(scene);

    // First, so every other control lies above it and takes its own presses.
    GameObject& fieldObject = scene.CreateObject("touchField");
    fieldObject.layer = kUiLayer;
    TouchField& field = TouchField::AddTo(fieldObject);

    GameObject& followCam = scene.CreateObject("sceneCamera");
    followCam.transform().SetPosition(kStart + glm::vec3(0.0f, kCameraHeight, -4.0f));
    Camera& camera = followCam.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    const range::HandGuns guns = range::BuildHandGuns(scene, camera);
    // The rifle first: held fire shows the automatic rate.
    if (guns.switching) guns.switching->seletedWeapon = 1;

    GameObject& player = range::BuildCharacter(scene, kStart);
    auto& controller = player.AddComponent<OwnThirdPersonController>();
    controller.sceneCamera = followCam.Self();
    controller.touchField = field.Self<TouchField>();
    controller.actions = player.GetRef<CharacterAnimations>();
    controller.playerController = player.GetRef<CharacterWeaponSets>();
    controller.rigidBody = player.GetRef<Body>();
    if (GameObject* muzzle = player.FindChild("figure/Rifle/shootParticles"))
        controller.shootParticles = muzzle->GetRef<ParticleEffect>();
    controller.cameraPosy = kCameraHeight;
    // The orbit starts half round with the camera on the far side of the turn: the view is the same (from
    // behind, towards the targets), and stick-up now walks the character away from the camera, towards
    // the targets, its back to the player as in any third-person game.
    controller.cameraAngleY = 180.0f;
    controller.cameraBack = 4.0f;
    // The hand guns go into the character's hands, in place of its own rifle prop: the follow camera still
    // aims them.
    if (GameObject* hands = player.FindChild("figure/Rifle"))
        if (guns.switching) range::HoldInHands(guns.switching->gameObject(), *hands);

    GameObject& orbitCam = scene.CreateObject("orbitCamera");
    orbitCam.AddComponent<Camera>();
    auto& orbit = orbitCam.AddComponent<CameraController>();
    orbit.touchField = field.Self<TouchField>();
    orbit.player = player.Self();
    orbitCam.SetActive(false);

    // Screen overlay.
    GameObject& stick =
        range::MakeJoystick(scene, "leftJoystick", {kBottomLeft, {170.0f, 170.0f}, {230.0f, 230.0f}});
    controller.leftJoystick = stick.GetRef<Joystick>();
    controller.button = MakeTouchButton(scene, "button", "ATTACK",
                                        {kBottomRight, {-145.0f, 145.0f}, {170.0f, 170.0f}}, kAttackColor)
                            .Self<TouchButton>();
    BuildGunHud(scene, guns);

    range::MakeButton(scene, "backButton", "BACK", {kTopLeft, {100.0f, -50.0f}, {150.0f, 56.0f}}, kMenuColor,
                      [&engine] {
                          ClickSound();
                          engine.scenes().Load("Menu");
                      });
    range::MakeButton(scene, "viewButton", "VIEW", {kTopLeft, {265.0f, -50.0f}, {150.0f, 56.0f}}, kMenuColor,
                      [follow = followCam.Self(), other = orbitCam.Self()] {
                          ClickSound();
                          if (!follow || !other) return;
                          const bool orbiting = !other->activeSelf();
                          other->SetActive(orbiting);
                          follow->SetActive(!orbiting);
                      });
    GameObject& title = range::MakeUiObject(scene, "title", {kTop, {0.0f, -45.0f}, {500.0f, 60.0f}});
    range::AddText(title, "PRACTICE RANGE", 44.0f).bold = true;
    GameObject& hint = range::MakeUiObject(scene, "hint", {kBottom, {0.0f, 30.0f}, {760.0f, 36.0f}});
    range::AddText(hint, "Stick: move   Drag: look   FIRE / ATTACK: shoot   Arrows: roll the ball", 22.0f,
                   {1.0f, 1.0f, 1.0f, 0.85f});
}

}  // namespace gf
