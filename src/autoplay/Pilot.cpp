// Pilot: target choice, aiming by drag and its handicap, the taps on the menu, the skip offer and the death
// screen, and the run's progress lines.
#include "autoplay/Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "bosses/BossTarget.h"
#include "controls/GunTouchController.h"
#include "controls/TouchField.h"
#include "core/SettingKeys.h"
#include "frontend/SensibleShopper.h"
#include "frontend/UIManager.h"
#include "hazards/BalloonUnderRay.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "level/LevelSpawner.h"
#include "platform/Body.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Presentation.h"
#include "platform/Ui.h"
#include "weapons/PowerUp.h"
#include "weapons/Weapon.h"

namespace gf {

namespace {

constexpr float kDegrees = 57.2957795f;
// A real finger keeps this far from the screen's edge; past it the pilot lifts and grips again.
constexpr float kEdgeMargin = 40.0f;
// Where a fresh grip goes, as fractions of the screen: centre, a little low (the HUD is at the top).
constexpr glm::vec2 kGrip{0.5f, 0.42f};
// Seconds a button must have been on screen before the pilot taps it, and between two taps.
constexpr double kReadTime = 0.6;
constexpr double kTapSpacing = 3.0;
// Seconds of game time after the last wanted level end before quitting: a won level pays its prize and
// stores the next level number during its closing sequence; a lost one has stored everything at once.
constexpr double kAfterWin = 7.0;
constexpr double kAfterLoss = 1.5;
// Preference for the current target, degrees, so the aim does not flip between two near ones.
constexpr float kStickiness = 6.0f;
// World units kept between the shot line and a balloon bomb's shape.
constexpr float kBalloonMargin = 0.6f;
// The aiming error of the weakest pilot, degrees on each axis, and how long one error lasts (game seconds):
// long enough that a stray aim wastes a burst of shots, as a shaky hand does.
constexpr float kWidestAimError = 20.0f;
constexpr double kAimErrorSeconds = 0.4;
// Keeps the aiming errors from echoing the game's own draws of the same seed.
constexpr std::uint64_t kAimSeedSalt = 0x9e3779b97f4a7c15ull;

float ClampedSkill(float skill) {
    if (std::isnan(skill)) return 1.0f;
    return std::clamp(skill, 0.0f, 1.0f);
}

// The share of the full finger speed a pilot of this skill drags at: never below half, so a weak pilot
// still follows its (wrong) aim rather than smoothing the error away.
float DragShareFor(float skill) {
    return 0.5f + 0.5f * ClampedSkill(skill);
}

// The widest aiming error, degrees on each axis.
float AimSpreadFor(float skill) {
    return (1.0f - ClampedSkill(skill)) * kWidestAimError;
}

bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy() && !object->removing();
}

// The button if a finger on its centre would press it now: shown, interactable, and not covered by a panel
// or an ad in front of it.
GameObject* Pressable(GameObject* button, const UiSystem& ui) {
    if (!button || !button->activeInHierarchy() || button->removing()) return nullptr;
    if (const Button* b = button->GetComponent<Button>(); b && !b->interactable) return nullptr;
    const ScreenRect* rect = button->GetComponent<ScreenRect>();
    if (!rect) return nullptr;
    for (GameObject* o = ui.HitTest(rect->ScreenRectPixels().center()); o;) {
        if (o == button) return button;
        const Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

float AngleDelta(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

const GameObject* Muzzle(const Weapon& w) {
    if (w.gunNo < 0 || static_cast<std::size_t>(w.gunNo) >= w.bulletPoses.size()) return nullptr;
    return w.bulletPoses[static_cast<std::size_t>(w.gunNo)].get();
}

}  // namespace

glm::vec2 Pilot::AnglesTowards(const glm::vec3& muzzle, const glm::vec3& target) {
    const glm::vec3 d = target - muzzle;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Positive pitch looks down; positive yaw turns right (towards +x).
    return {std::atan2(d.x, d.z) * kDegrees, -std::atan2(d.y, flat) * kDegrees};
}

glm::vec2 Pilot::DragFor(glm::vec2 error, float cameraSpeed, float frameTime, float maxDrag) {
    const float perPixel = cameraSpeed * frameTime;
    if (!(std::abs(perPixel) > 1e-6f)) return {0.0f, 0.0f};
    // yaw += dx * speed * dt; pitch -= dy * speed * dt.
    glm::vec2 drag{error.x / perPixel, -error.y / perPixel};
    const float limit = std::max(0.0f, maxDrag);
    drag.x = std::clamp(drag.x, -limit, limit);
    drag.y = std::clamp(drag.y, -limit, limit);
    return drag;
}

glm::vec2 Pilot::Stray(glm::vec2 want) {
    const float spread = AimSpreadFor(skill);
    if (!(spread > 0.0f)) return want;
    if (!aimSeeded_) {
        aimRandom_.Seed(aimSeed ^ kAimSeedSalt);
        aimSeeded_ = true;
    }
    if (time().clock >= nextAimError_) {
        aimError_ = {aimRandom_.Float(-spread, spread), aimRandom_.Float(-spread, spread)};
        nextAimError_ = time().clock + kAimErrorSeconds;
    }
    return want + aimError_;
}

void Pilot::Say(const std::string& line) {
    // The log echoes to the terminal, so this is the one line a player watching sees.
    log().Info(line);
}

void Pilot::OnLateFrame() {
    ReportLevels();
    if (quitAt_ >= 0.0 && time().clock >= quitAt_) {
        LiftFinger();
        engine().app().Quit();
        return;
    }
    if (ContinueTap()) return;

    const std::string& scene = engine().scenes().activeName();
    // The opening screen and the menu both go on through their PLAY button.
    if (scene == "Menu" || scene == "Opening") {
        LiftFinger();
        PlayMenu();
        return;
    }
    if (scene != "FPS") return;
    GameManager* gm = this->scene().FindFirst<GameManager>();
    if (!gm) return;
    if (level_.get() != gm) {
        // A fresh attempt: the old finger and target belonged to the last scene.
        level_ = gm->Self<GameManager>();
        target_.reset();
        fingerDown_ = false;
        nextProgress_ = time().clock + progressEvery;
        rewardAsked_ = false;
        skipAsked_ = false;
        collecting_ = false;
        aimError_ = glm::vec2(0.0f);
        nextAimError_ = 0.0;
    }
    if (gm->active)
        PlayLevel(*gm);
    else
        AfterLevel(*gm);
}

void Pilot::ReportLevels() {
    // Ads first: a skip-level video that ends completes its level in the same moment.
    const auto& ads = engine().telemetry().ads;
    while (adsReported_ < ads.size()) {
        const AdRecord& a = ads[adsReported_++];
        Say("Pilot: ad " + a.kind + " (" + a.placement + ") " + a.result);
    }
    const auto& levels = engine().telemetry().levels;
    while (levelsReported_ < levels.size()) {
        const LevelEndRecord& r = levels[levelsReported_++];
        Say("Pilot: level " + FormatInt(r.level) + " " + r.result + ", score " + FormatInt(r.score) +
            ", coins " + FormatInt(r.coins) + ", shots " + FormatInt(r.shots) + ", hits " +
            FormatInt(r.hits) + ", time " + FormatFixed(r.gameTime, 1) + " s");
        if (levelsToPlay > 0 && levels.size() >= static_cast<std::size_t>(levelsToPlay) && quitAt_ < 0.0)
            quitAt_ = time().clock + (r.result == "won" ? kAfterWin : kAfterLoss);
    }
}

bool Pilot::ContinueTap() {
    if (tapPhase_ == 0) return false;
    Input& input = engine().input();
    if (tapPhase_ == 1) {
        input.PointerDown(tapAt_);
        tapPhase_ = 2;
    } else {
        input.PointerUp();
        tapPhase_ = 0;
    }
    return true;
}

GameObject* Pilot::Named(const std::string& name) {
    // The same answer as searching the scene: a live object keeps its place ahead of any made after it.
    Ref<GameObject>& known = named_[name];
    if (known && !known->removing() && known->name == name) return known.get();
    GameObject* found = scene().Find(name);
    known = found ? found->Self() : Ref<GameObject>();
    return found;
}

bool Pilot::Usable(GameObject* button) {
    return Pressable(button, engine().presentation().ui()) != nullptr;
}

bool Pilot::Usable(const std::string& name) {
    return Usable(Named(name));
}

bool Pilot::TapButton(const std::string& name) {
    return TapButton(Named(name));
}

bool Pilot::TapButton(GameObject* candidate) {
    GameObject* button = Pressable(candidate, engine().presentation().ui());
    if (!button) {
        seenButton_.reset();
        return false;
    }
    const double now = time().realClock;
    if (seenButton_.get() != button) {
        seenButton_ = button->Self();
        seenButtonReal_ = now;
    }
    // Give the screen a moment, as a player would, and never hammer a button.
    if (now - seenButtonReal_ < kReadTime || now - lastTapReal_ < kTapSpacing) return false;
    const ScreenRect* rect = button->GetComponent<ScreenRect>();
    if (!rect) return false;
    tapAt_ = rect->ScreenRectPixels().center();
    tapPhase_ = 1;
    lastTapReal_ = now;
    ContinueTap();
    return true;
}

void Pilot::PlayMenu() {
    TapButton("playButton");
}

void Pilot::AfterLevel(GameManager& gm) {
    LiftFinger();
    target_.reset();
    // A won level moves on by itself; a lost one waits on the death screen for a restart.
    if (levelsToPlay > 0 && engine().telemetry().levels.size() >= static_cast<std::size_t>(levelsToPlay))
        return;
    if (const UIManager* ui = gm.uIManager.get()) {
        if (TakeReward(*ui)) return;
        // Then the coins go on upgrades, as a sensible player spends them: one tap per purchase.
        switch (NextSensiblePurchase(*ui)) {
            case Purchase::Damage:
                TapButton("damageButton");
                return;
            case Purchase::FireRate:
                TapButton("frButton");
                return;
            case Purchase::None:
                break;
        }
    }
    TapButton("restartButton");
}

bool Pilot::TakeReward(const UIManager& ui) {
    // The reward panel covers the shop until its amount is collected; its button works once it is drawn.
    if (Shown(ui.rewardPanel)) {
        if (TapButton("collectButton")) {
            collecting_ = true;
            collectAmount_ = ui.rewardMoney;
            coinsBeforeCollect_ = settings().GetInt(keys::TotallCoins);
        }
        return true;
    }
    if (collecting_) {
        collecting_ = false;
        Say("Pilot: collected " + FormatInt(collectAmount_) + " coins, balance " +
            FormatInt(coinsBeforeCollect_) + " -> " + FormatInt(settings().GetInt(keys::TotallCoins)));
    }
    // One coin video per death screen: more coins first, spent below.
    if (!rewardAsked_ && Usable("rewardButton")) {
        if (TapButton("rewardButton")) {
            rewardAsked_ = true;
            Say("Pilot: watching the coin video");
        }
        return true;
    }
    return false;
}

void Pilot::Progress(GameManager& gm) {
    if (time().clock < nextProgress_) return;
    nextProgress_ = time().clock + progressEvery;
    const int level = SatAdd(settings().GetInt(keys::LevelNo), 1);
    Say("Pilot: level " + FormatInt(level) + ", score " + FormatInt(GameManager::currScore) + ", ammo " +
        FormatInt(Weapon::ammo) + ", viruses " + FormatInt(LevelState::noOfBalls) + ", time " +
        FormatFixed(time().clock, 1) + " s");
    (void)gm;
}

glm::vec3 Pilot::AimPoint(Virus& virus) const {
    glm::vec3 p = virus.transform().position();
    if (const Body* body = virus.rb.get()) {
        // The shot goes out next frame: lead the ball by one frame of its flight.
        const float t = time().frameTime;
        glm::vec3 v = body->velocity();
        p += v * t;
        if (body->useGravity()) p += 0.5f * engine().physics().gravity * t * t;
    }
    return p;
}

// A bomb or pickup within the aiming limits, nearest to the current aim; bombs come first since one that
// goes off loses the level.
template <class T>
std::optional<glm::vec3> NearestInReach(Scene& scene, const GunTouchController& gtc, glm::vec3 muzzle) {
    std::optional<glm::vec3> best;
    float bestScore = std::numeric_limits<float>::infinity();
    for (T* t : scene.FindAll<T>()) {
        const glm::vec3 p = t->transform().position();
        const glm::vec2 want = Pilot::AnglesTowards(muzzle, p);
        if (want.x < gtc.minYaw || want.x > gtc.maxYaw || want.y < gtc.minPitch || want.y > gtc.maxPitch)
            continue;
        const float dy = want.x - gtc.yaw, dp = want.y - gtc.pitch;
        const float score = dy * dy + dp * dp;
        if (score < bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return best;
}

Virus* Pilot::PickTarget(const Weapon& weapon, const GunTouchController& gtc, glm::vec3 muzzle) {
    (void)weapon;
    Virus* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Virus* v : scene().FindAll<Virus>()) {
        // Gliding in: contacts are off and shots pass through.
        if (!v->circleCollider || !v->circleCollider->shapeEnabled()) continue;
        const glm::vec2 want = AnglesTowards(muzzle, AimPoint(*v));
        if (want.x < gtc.minYaw || want.x > gtc.maxYaw || want.y < gtc.minPitch || want.y > gtc.maxPitch)
            continue;
        const float dy = AngleDelta(want.x, gtc.yaw);
        const float dp = want.y - gtc.pitch;
        float score = std::sqrt(dy * dy + dp * dp);
        if (v == target_.get()) score -= kStickiness;
        if (score < bestScore) {
            bestScore = score;
            best = v;
        }
    }
    return best;
}

bool Pilot::PressFinger() {
    const glm::vec2 screen = engine().renderer().ScreenSize();
    const glm::vec2 grip = screen * kGrip;
    // Only on the touch field itself: a press on a button or panel would do something else.
    if (GameObject* hit = engine().presentation().ui().HitTest(grip); hit && !hit->GetComponent<TouchField>())
        return false;
    engine().input().PointerDown(grip);
    finger_ = grip;
    fingerDown_ = true;
    return true;
}

void Pilot::LiftFinger() {
    if (!fingerDown_) return;
    engine().input().PointerUp();
    fingerDown_ = false;
}

void Pilot::PlayLevel(GameManager& gm) {
    Progress(gm);
    // The skip offer comes only on a level the player keeps losing: take it. The finger lets go first and
    // the tap comes in a later frame, as one finger would. The level holds its offer (gone once it lapses,
    // when a search by name would walk the whole scene every frame for nothing).
    GameObject* skip = gm.skipLevel.get();
    if (!skipAsked_ && Usable(skip)) {
        if (fingerDown_) {
            LiftFinger();
            return;
        }
        if (TapButton(skip)) {
            skipAsked_ = true;
            Say("Pilot: taking the skip-level offer");
        }
        return;
    }
    Weapon* weapon = gm.weapon.get();
    GunTouchController* gtc = gm.gtc.get();
    const GameObject* muzzle = weapon ? Muzzle(*weapon) : nullptr;
    if (!weapon || !gtc || !muzzle) return;
    const glm::vec3 from = muzzle->transform().position();

    // Never fire into a balloon bomb: hold the finger off until the shot line is clear.
    const GameObject* cam = weapon->fpsCam.get();
    const glm::vec3 shotDir = cam ? cam->transform().forward() : glm::vec3(0, 0, 1);
    if (BalloonNearRay(scene(), from, shotDir, weapon->range, kBalloonMargin)) {
        LiftFinger();
        return;
    }
    // A boss fight names its own target; otherwise bombs first, then pickups, then viruses.
    std::optional<glm::vec3> aim = BossTarget(scene());
    if (!aim) aim = NearestInReach<Bomb>(scene(), *gtc, from);
    if (!aim) aim = NearestInReach<PowerUp>(scene(), *gtc, from);
    if (!aim) {
        Virus* target = PickTarget(*weapon, *gtc, from);
        target_ = target ? target->Self<Virus>() : Ref<Virus>();
        if (!target) {
            LiftFinger();
            return;
        }
        aim = AimPoint(*target);
    }
    if (!fingerDown_) {
        PressFinger();
        return;
    }
    const glm::vec2 want = Stray(AnglesTowards(from, *aim));
    const glm::vec2 error{AngleDelta(want.x, gtc->yaw), want.y - gtc->pitch};
    const glm::vec2 drag =
        DragFor(error * gain, gtc->cameraSpeed, time().frameTime, maxDragPerFrame * DragShareFor(skill));
    const glm::vec2 next = finger_ + drag;
    const glm::vec2 screen = engine().renderer().ScreenSize();
    if (next.x < kEdgeMargin || next.y < kEdgeMargin || next.x > screen.x - kEdgeMargin ||
        next.y > screen.y - kEdgeMargin) {
        // Out of room: lift, and grip again at the centre next frame.
        LiftFinger();
        return;
    }
    finger_ = next;
    engine().input().PointerMove(finger_);
}

}  // namespace gf
