// A stage for the power-up tests: the game manager with the parts its effects reach (ammunition label,
// emitters, blaster template, missile spawner, weapon), and pickups built like the game's.
#pragma once

#include <functional>

#include "hazards/HazardFixture.h"
#include "platform/Body.h"
#include "platform/ParticleEffect.h"
#include "platform/Ui.h"
#include "weapons/MissileSpawner.h"
#include "weapons/PowerUp.h"
#include "weapons/Weapon.h"

namespace gf::test {

// Builds a scene in which every effect of a pickup leaves something a test can read: a label, an
// emitter, a weapon flag or a record in the spawn log. A derived fixture calls BuildStage once
// before anything else, since the member pointers are null until then. Pickups are then spawned
// from templates and hit by the tests.
class PowerUpStage : public HazardTest {
protected:
    explicit PowerUpStage(EngineBackends backends = {}) : HazardTest(std::move(backends)) {}

    static Ref<ParticleEffect> Emitter(Scene& s, const std::string& name, bool loop) {
        auto& e = s.CreateObject(name).AddComponent<ParticleEffect>();
        // Silent until told to play, so an emitter that runs does so because of an effect.
        e.settings.playOnStart = false;
        e.settings.loop = loop;
        e.settings.rate = loop ? 20.0f : 0.0f;
        return e.Self<ParticleEffect>();
    }

    /// Builds and starts the stage.
    void BuildStage() {
        scene().Build([&](Scene& s) {
            s.CreateObject("AudioManager").AddComponent<AudioManager>().sounds = HazardSounds();
            gm = &s.CreateObject("GameManager").AddComponent<GameManager>();
            ammoText = &s.CreateObject("ammoText").AddComponent<Label>();
            gm->ammoText = ammoText->Self<Label>();
            gm->infiniteParticleSystem = Emitter(s, "infiniteParticleSystem", true);
            gm->coinBlaster = Emitter(s, "coinBlaster", false);
            gm->missileParticle = Emitter(s, "missileParticle", false);
            gm->blaster = Recorder("blaster");
            missiles = &s.CreateObject("missileSpawner").AddComponent<MissileSpawner>();
            missiles->transform().localPosition = {0.0f, 1.0f, 4.0f};
            missiles->missile = Recorder("missile");
            gm->missileSpawner = missiles->Self<MissileSpawner>();
            weapon = &s.CreateObject("weapon").AddComponent<Weapon>();
            // Manager and weapon refer to each other, so both must exist before the links are
            // made.
            weapon->gameManager = gm->Self<GameManager>();
            weapon->damages = {1};
            weapon->fireRates = {5};
            gm->weapon = weapon->Self<Weapon>();
        });
        // Lets the new components start before a test touches them.
        Frames(1);
    }

    /// A pickup with a body, as the game's templates make them.
    TemplateRef Pickup(int powerNo, int number, const std::function<void(PowerUp&)>& tune = {}) {
        // Made once, outside the builder, so all pickups from this template record their end under
        // the same name.
        TemplateRef used = Recorder("used");
        return MakeTemplate("pickup", [=](GameObject& o) {
            o.tag = "PowerUp";
            auto& body = o.AddComponent<Body>();
            auto& p = o.AddComponent<PowerUp>();
            p.powerNo = powerNo;
            p.number = number;
            p.deadParticle = used;
            p.rb = body.Self<Body>();
            // Runs last, so it can override any value set above. An empty function is skipped,
            // because calling one throws.
            if (tune) tune(p);
        });
    }
    // With the default number of 0 the first hit already uses the pickup up. The uneven position
    // lets a test recognise where the used effect appeared.
    PowerUp& StartedPickup(int powerNo, int number = 0) {
        PowerUp& p = *scene().Spawn(*Pickup(powerNo, number), {2.0f, 3.0f, 4.0f}).GetComponent<PowerUp>();
        Frames(1);
        return p;
    }

    // Plain pointers to components that the scene owns.
    Label* ammoText = nullptr;
    MissileSpawner* missiles = nullptr;
    Weapon* weapon = nullptr;
};

}  // namespace gf::test
