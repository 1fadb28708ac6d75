// A weapon on a small stage: a game manager, a touch field, an aiming camera and a ray cast whose answer the
// test chooses, so shots can be aimed at anything without a physics world.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/SharedValues.h"
#include "controls/TouchField.h"
#include "level/GameManager.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/ParticleEffect.h"
#include "platform/Physics.h"
#include "platform/Ui.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "weapons/Weapon.h"

namespace gf::test {

/// Answers every ray cast with the hit the test set (or none), and remembers the casts.
class ScriptedRays final : public Physics {
public:
    // Nothing is simulated, so no body is moved by this backend and no contact or trigger is
    // reported. Tests that need those call the handlers themselves or use a Bullet world.
    void Step(float) override {}
    void DispatchEvents() override {}
    // Direction and origin do not influence the answer, and the last parameter is left unnamed
    // because it is ignored.
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxLength, RayHit& hit,
                 std::uint32_t) override {
        // The cast is recorded before the answer is chosen, so misses are remembered too.
        ++casts;
        lastOrigin = origin;
        lastDirection = direction;
        lastMaxLength = maxLength;
        // Keeps the caller's range: a hit at distance 10 counts for a cast of 10 or 100 units but
        // not for one of 9. On a miss the caller's hit is left untouched.
        if (!next || next->distance > maxLength) return false;
        hit = *next;
        return true;
    }
    // Stays in force for each following cast until it is replaced or reset; it is not used up by
    // the first one.
    std::optional<RayHit> next;
    int casts = 0;
    // Only the latest cast is kept, so read these straight after the frame in question.
    glm::vec3 lastOrigin{0.0f}, lastDirection{0.0f};
    float lastMaxLength = 0.0f;
};

// Replaces only the physics; the other backends keep their defaults. Ownership passes to the
// engine, which is why the fixtures fetch the object back with a cast.
inline EngineBackends WithRays() {
    EngineBackends b;
    b.physics = std::make_unique<ScriptedRays>();
    return b;
}

// A thousand zero samples at 1000 per second: one second of silence, long enough to be started and
// counted like a real sound.
inline std::shared_ptr<const AudioClip> SilentClip() {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(1000, 0);
    return clip;
}

// Building the stage is left to the test, not done in the constructor, because the weapon reads
// the stored settings at creation and a test must be able to set them first.
class WeaponTest : public EngineTest {
protected:
    WeaponTest() : EngineTest(WithRays()) {
        // The engine owns the object and hands it out as Physics; the cast regains the scripted
        // type. The pointer is valid as long as the engine.
        rays = dynamic_cast<ScriptedRays*>(&engine->physics());
        // Values such as Weapon::ammo are static and outlive a fixture, so they are reset both
        // here and in the destructor to keep tests independent of their order.
        ResetSharedValues();
    }
    ~WeaponTest() override { ResetSharedValues(); }

    /// Builds the stage; `tune` changes the weapon before its creation call.
    void BuildStage(const std::function<void(Weapon&)>& tune = {}) {
        // Everything is made in one Build. The creation calls have run when it returns, so tests
        // can check the weapon's damage and rate without a frame.
        scene().Build([&](Scene& s) {
            GameObject& audioObject = s.CreateObject("AudioManager");
            audio = &audioObject.AddComponent<AudioManager>();
            // These names match gunSoundNames below and the machine gun's "MGun", so each sound
            // the weapon asks for is in the list.
            for (const char* name : {"Gun0", "Gun1", "MGun"}) {
                Sound snd;
                snd.name = name;
                snd.clip = SilentClip();
                audio->sounds.push_back(snd);
            }
            gm = &s.CreateObject("GameManager").AddComponent<GameManager>();

            GameObject& fieldObject = s.CreateObject("touchField");
            field = &TouchField::AddTo(fieldObject);

            GameObject& camObject = s.CreateObject("fpsCam");
            camObject.AddComponent<Camera>();

            GameObject& marker = s.CreateObject("crossHair");
            marker.AddComponent<ScreenRect>();

            GameObject& holder = s.CreateObject("weaponHOlder");
            // A controller of its own on the holder, separate from the weapon's: the shake on a
            // shot goes here, the ending to the other.
            parentAnim = &holder.AddComponent<AnimationController>();
            GameObject& gun = s.CreateObject("weapon", &holder.transform());
            anim = &gun.AddComponent<AnimationController>();
            weapon = &gun.AddComponent<Weapon>();
            Weapon& w = *weapon;
            w.gameManager = gm->Self<GameManager>();
            w.touchField = field->Self<TouchField>();
            w.fpsCam = camObject.Self();
            w.crossHair = marker.Self();
            w.anim = anim->Self<AnimationController>();
            w.parentAnim = parentAnim->Self<AnimationController>();
            // The lists below are indexed by gun number and must have an entry per gun. The values
            // differ, so a result shows which gun it came from: 2 and 5 for gun 0, 3 and 6 for gun
            // 1.
            w.damages = {2, 3};
            w.fireRates = {5, 6};
            w.gunSoundNames = {"Gun0", "Gun1"};
            for (int i = 0; i < 2; ++i) {
                GameObject& model = s.CreateObject("gunModel" + std::to_string(i), &gun.transform());
                // Both models start hidden, so an active one has been switched on by the weapon.
                model.SetActive(false);
                w.gunModels.push_back(model.Self());
                GameObject& muzzle = s.CreateObject("muzzle" + std::to_string(i), &gun.transform());
                // The muzzles sit at z = 1 and z = 2, which makes the ray's origin tell the guns
                // apart.
                muzzle.transform().localPosition = {0.0f, 0.0f, 1.0f + static_cast<float>(i)};
                w.bulletPoses.push_back(muzzle.Self());
                GameObject& flashObject = s.CreateObject("flash" + std::to_string(i), &muzzle.transform());
                ParticleEffect& flash = flashObject.AddComponent<ParticleEffect>();
                // Without this the flash could play from the start, and playing() would not show
                // that a shot set it off.
                flash.settings.playOnStart = false;
                w.muzzleFlashs.push_back(flash.Self<ParticleEffect>());
                w.impactEffects.push_back(MakeTemplate("impact" + std::to_string(i), nullptr));
            }
            w.roboImpact = MakeTemplate("roboImpact", nullptr);
            GameObject& mg = s.CreateObject("machineGun", &gun.transform());
            mg.SetActive(false);
            w.machineGun = mg.Self();
            GameObject& stand = s.CreateObject("mGStand", &gun.transform());
            stand.SetActive(false);
            w.mGStand = stand.Self();
            GameObject& entry = s.CreateObject("entryParticle", &gun.transform());
            ParticleEffect& entryEffect = entry.AddComponent<ParticleEffect>();
            entryEffect.settings.playOnStart = false;
            w.entryParticle = entryEffect.Self<ParticleEffect>();
            // Different from both guns' rates, so entering and leaving the machine-gun mode shows
            // in firerate.
            w.mGFireRate = 12;
            // The way back from the manager to the weapon, which GameOver needs to stop the
            // firing.
            gm->weapon = w.Self<Weapon>();
            // An empty function tests false and would throw if called. Running last lets a test
            // override any value set above.
            if (tune) tune(w);
        });
    }

    /// The next ray casts hit `object` at point with normal.
    void Aim(GameObject& object, glm::vec3 point = {0.0f, 0.0f, 10.0f},
             glm::vec3 normal = {0.0f, 0.0f, -1.0f}) {
        RayHit hit;
        hit.point = point;
        hit.normal = normal;
        // Fixed whatever the point is, so a target counts as in range for the weapon's 100 units
        // even if the point lies elsewhere.
        hit.distance = 10.0f;
        hit.object = &object;
        rays->next = hit;
    }
    void AimAtNothing() { rays->next.reset(); }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine->scene().objects())
            if (o->name == name && !o->removing()) ++n;
        return n;
    }
    int SoundsStarted(const std::string& name) const {
        // Counts how often a sound was started, not whether it is still playing.
        const auto& m = engine->telemetry().soundsStarted;
        const auto it = m.find(name);
        // A sound that was never started has no entry and counts as zero.
        return it == m.end() ? 0 : it->second;
    }

    // None of these own anything. The constructor sets rays; the others stay null until BuildStage
    // has run.
    ScriptedRays* rays = nullptr;
    AudioManager* audio = nullptr;
    GameManager* gm = nullptr;
    TouchField* field = nullptr;
    AnimationController* anim = nullptr;
    AnimationController* parentAnim = nullptr;
    Weapon* weapon = nullptr;
};

}  // namespace gf::test
