// Virus: start, bounce, hits, bursting, splitting and the rewards of an ended virus.
#include "hazards/Virus.h"

#include <algorithm>
#include <array>

#include "core/AnimatorParams.h"
#include "core/Drift.h"
#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "platform/AnimationController.h"
#include "platform/Body.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Lookup.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/WorldText.h"

namespace gf {

namespace {
// Takes a numbered ball from its spawn through bouncing and hits to its end. Enter counts it into
// LevelState::noOfBalls and fixes its numbers; Destroyer either splits it or hands over to
// Finished, and both paths count it out once, guarded by ended_. Children are not counted by their
// parent: each adds itself in its own Enter. A split passes the progress share on to the children,
// while Finished adds it to sliderValue.
constexpr int kThemeCount = 6;
constexpr float kStartForceScale = 60.0f;
constexpr float kGlideSpeed = 10.0f;
constexpr double kScorePopupLife = 3.0;

}  // namespace

void Virus::OnCreate() {
    // Sized by the first theme's list but used as the index into the lists of all six themes, for
    // the material and the burst alike.
    randMat = random().Int(0, static_cast<int>(modelMaterialsT1.size()));
    // Out of reach from its spawn beyond a side wall until the glide-in is over: ended before its start (a
    // missile's physics step comes first), it would burst out there and its children would fall off the
    // field, leaving the level unwinnable.
    if (starter && circleCollider) circleCollider->SetShapeEnabled(false);
}

void Virus::OnStart() {
    ApplyTheme();
    Enter();
    if (starter) {
        // Keeps SEtvel from overwriting the glide speed on each physics tick.
        setVel = false;
        Begin(StartKaKam());
    } else {
        StartForce();
    }
}

void Virus::Enter() {
    if (entered_) return;
    entered_ = true;
    LevelState::noOfBalls = SatAdd(LevelState::noOfBalls, 1);
    if (!isChild) {
        // At least 1: a stored level below zero would give germs no or negative numbers.
        const int levelFactor = std::max(1, SatAdd(settings().GetInt(keys::LevelNo, 0), 1));
        // A stored LevelNo of 4 gives a factor of 5, so a drawn base of 7 becomes 35. A child
        // skips this and keeps the number set in SpawnChild.
        number = SatMul(random().Int(minNumber, maxNumber), levelFactor);
    }
    startNumber = number;
    if (numberText) numberText->text = FormatInt(number);
    damage = settings().GetInt(keys::Damage, keys::kDamageDefault);
}

void Virus::ApplyTheme() {
    const int t = settings().GetInt(keys::Theme, 0);
    // A stored theme outside 0 to 5 leaves the template's material and burst in place.
    if (t < 0 || t >= kThemeCount) return;
    const std::array<const std::vector<MaterialRef>*, kThemeCount> materials{
        &modelMaterialsT1, &modelMaterialsT2, &modelMaterialsT3,
        &modelMaterialsT4, &modelMaterialsT5, &modelMaterialsT6};
    const std::array<const std::vector<TemplateRef>*, kThemeCount> bursts{&deadParticlesT1, &deadParticlesT2,
                                                                          &deadParticlesT3, &deadParticlesT4,
                                                                          &deadParticlesT5, &deadParticlesT6};
    // A theme list shorter than the first one keeps the template's choice rather than reading past its end.
    if (const MaterialRef* m = At(*materials[static_cast<std::size_t>(t)], randMat); m && modelMesh)
        modelMesh->material = *m;
    if (const TemplateRef* d = At(*bursts[static_cast<std::size_t>(t)], randMat)) deadParticle = *d;
}

void Virus::StartForce() {
    if (rb) rb->AddForce(collisionForce * kStartForceScale);
}

Sequence Virus::StartKaKam() {
    const float timeB = random().Float(0.8f, 1.5f);
    if (circleCollider) circleCollider->SetShapeEnabled(false);
    if (rb) {
        rb->SetUseGravity(false);
        rb->SetVelocity({static_cast<float>(multiplier) * kGlideSpeed, 0.0f, 0.0f});
    }
    co_await Wait{timeB};
    // The sequence ends with the object, so `this` is still here; its parts may not be.
    if (rb) {
        // The speed on leaving the glide grows with its length: 1.2 seconds with multiplier -1
        // gives -12. It lasts until the next physics tick, when SEtvel takes over.
        rb->SetVelocity({timeB * static_cast<float>(multiplier) * kGlideSpeed, rb->velocity().y, 0.0f});
        rb->SetUseGravity(true);
    }
    setVel = true;
    if (circleCollider) circleCollider->SetShapeEnabled(true);
}

void Virus::OnPhysicsTick() {
    SEtvel();
}

void Virus::SEtvel() {
    if (!setVel || !rb) return;
    // Inside a physics tick frameTime is the step length.
    drift::Run(*rb, time().frameTime, multiplier, velocity);
}

void Virus::OnContact(const Contact& contact) {
    drift::Bounce(contact, rb.get(), multiplier, collisionForce, sideCollisionForce);
}

void Virus::Hitted() {
    // A hit may come before OnStart; without this, damage and startNumber would still be 0.
    Enter();
    if (number < 1) {
        Destroyer();
        return;
    }
    if (anim) anim->SetTrigger(params::Shake);
    // A stored damage below 1 counts as 1, so a hit takes at least one point. With number 5 and
    // damage 3, two hits leave 2, then -1.
    number = SatSub(number, damage < 1 ? 1 : damage);
    if (number >= 1) {
        ShowNumber(number);
        return;
    }
    // Written as a fixed text because number may be below zero here.
    if (numberText) numberText->text = "0";
    Destroyer();
}

void Virus::ShowNumber(int value) {
    if (numberText) numberText->text = FormatVirusNumber(value);
}

void Virus::Destroyer() {
    if (called || ended_) return;
    Enter();
    called = true;
    LevelState::currScore = SatAdd(LevelState::currScore, startNumber);
    LevelState::addScore = true;
    settings().SetInt(keys::TotallCoins, SatAdd(settings().GetInt(keys::TotallCoins, 0), coin));
    // Halving is in whole numbers: 7 gives two children of 3, while 1 would give 0 and so ends
    // without a split. ended_ must still be false at this point, or Finished would return at once
    // and the virus would stay in play.
    if (!canSpawn || startNumber / 2 == 0) {
        Finished();
        return;
    }
    ended_ = true;
    SpawnChild();
    SpawnThings();
    LevelState::noOfBalls = SatSub(LevelState::noOfBalls, 1);
    RemoveWithBurst();
}

void Virus::SpawnChild() {
    if (!virusGO) return;
    const float r = random().Float(0.01f, 0.04f);
    const glm::vec3 here = transform().position();
    const int childNumber = startNumber / 2;
    // Two halves keep the total: a share of 1.0 becomes 0.5 for each child, then 0.25 for each of
    // theirs.
    const float childShare = sliderAdder * 0.5f;
    const auto make = [&](const glm::vec3& at, float dz, int direction) {
        GameObject& copy = Spawn(*virusGO, at, kNoRotation);
        glm::vec3 p = copy.transform().position();
        p.z += dz;
        copy.transform().SetPosition(p);
        if (Virus* child = copy.GetComponent<Virus>()) {
            // Set between the child's spawn and its Enter, which copies number into startNumber; a
            // later change would miss the score and ammunition.
            child->sliderAdder = childShare;
            child->number = childNumber;
            child->multiplier = direction;
        }
    };
    // The two children get opposite small shifts in z and opposite directions, so they part at
    // once.
    make(here + offset, r, +1);
    make(here - offset, -r, -1);
}

void Virus::SpawnThings() {
    // Both ends pass through here, so ammunition is granted with or without a split, by the
    // starting number and not by what was left.
    LevelState::ammo = SatAdd(LevelState::ammo, startNumber);
    const glm::vec3 here = transform().position();
    if (scoreParticle) {
        GameObject& popup = Spawn(*scoreParticle, here, kNoRotation);
        if (WorldText* text = popup.GetComponentInChildren<WorldText>())
            text->text = "+" + FormatInt(startNumber);
        Remove(popup, kScorePopupLife);
    }
    if (!complimentTexts.empty()) {
        const int pick = random().Int(0, static_cast<int>(complimentTexts.size()));
        if (const TemplateRef* c = At(complimentTexts, pick); c && *c)
            Spawn(**c, here + offsetCT, kNoRotation);
    }
    if (coinParticle) Spawn(*coinParticle, here, kNoRotation);
}

void Virus::Finished() {
    if (ended_) return;
    // Counts the virus in if it ends before its start, so the subtraction below has a matching
    // addition and SpawnThings sees a set startNumber.
    Enter();
    ended_ = true;
    SpawnThings();
    LevelState::noOfBalls = SatSub(LevelState::noOfBalls, 1);
    LevelState::sliderValue += sliderAdder;
    RemoveWithBurst();
}

void Virus::RemoveWithBurst() {
    // The burst is a separate object, so it outlasts the virus removed next.
    if (deadParticle) Spawn(*deadParticle, transform().position(), kNoRotation);
    Remove(gameObject());
}

}  // namespace gf
