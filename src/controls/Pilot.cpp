// Pilot: target choice, aiming by drag, the menu and restart taps, and the run's progress lines.
#include "controls/Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "bosses/BossTarget.h"
#include "controls/GunTouchController.h"
#include "controls/TouchField.h"
#include "frontend/SensibleShopper.h"
#include "frontend/UIManager.h"
#include "hazards/BalloonUnderRay.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "level/LevelSpawner.h"
#include "level/SettingKeys.h"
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
// World units kept between the shot line and a balloon bomb's centre.
constexpr float kBalloonMargin = 1.2f;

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
    }
    if (gm->active)
        PlayLevel(*gm);
    else
        AfterLevel(*gm);
}

void Pilot::ReportLevels() {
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

bool Pilot::TapButton(const std::string& name) {
    GameObject* button = scene().Find(name);
    if (!button || !button->activeInHierarchy() || button->removing()) {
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
    // First the coins go on upgrades, as a sensible player spends them: one tap per purchase.
    if (const UIManager* ui = gm.uIManager.get()) {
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

void Pilot::Progress(GameManager& gm) {
    if (time().clock < nextProgress_) return;
    nextProgress_ = time().clock + progressEvery;
    const int level = SatAdd(settings().GetInt(keys::LevelNo), 1);
    Say("Pilot: level " + FormatInt(level) + ", score " + FormatInt(GameManager::currScore) + ", ammo " +
        FormatInt(Weapon::ammo) + ", viruses " + FormatInt(LevelSpawner::noOfBalls) + ", time " +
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
    Weapon* weapon = gm.weapon.get();
    GunTouchController* gtc = gm.gtc.get();
    const GameObject* muzzle = weapon ? Muzzle(*weapon) : nullptr;
    if (!weapon || !gtc || !muzzle) return;
    const glm::vec3 from = muzzle->transform().position();

    // Never fire into a balloon bomb: hold the finger off until the shot line is clear.
    const GameObject* cam = weapon->fpsCam.get();
    const glm::vec3 shotDir = cam ? cam->transform().forward() : glm::vec3(0, 0, 1);
    if (BalloonUnderRay(scene(), from, shotDir, weapon->range, kBalloonMargin)) {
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
    const glm::vec2 want = AnglesTowards(from, *aim);
    const glm::vec2 error{AngleDelta(want.x, gtc->yaw), want.y - gtc->pitch};
    const glm::vec2 drag = DragFor(error * gain, gtc->cameraSpeed, time().frameTime, maxDragPerFrame);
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
