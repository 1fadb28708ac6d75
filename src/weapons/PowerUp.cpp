// PowerUp: drift, bounce, turn at the walls, absorbed hits and use.
#include "weapons/PowerUp.h"

#include "core/Drift.h"
#include "core/LevelState.h"
#include "platform/Body.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace gf {

namespace {
}  // namespace

void PowerUp::OnCreate() {
    // Half of the pickups drift towards -x.
    if (random().Int(1, 3) == 1) multiplier = -1;
}

void PowerUp::OnPhysicsTick() {
    // Inside a physics tick frameTime is the step length.
    if (rb) drift::Run(*rb, time().frameTime, multiplier, static_cast<float>(velocity));
}

void PowerUp::OnContact(const Contact& contact) {
    drift::Bounce(contact, rb.get(), multiplier, collisionForce, sideCollisionForce);
}

// With number at 2, two hits are absorbed and the third uses the power; at 0 or below the first
// hit does.
void PowerUp::Hitted() {
    // Removal leaves the object in place until the frame's end, so a further hit in that frame
    // would grant the power twice.
    if (used_) return;
    if (number <= 0) {
        UsePower();
        return;
    }
    number = SatSub(number, 1);
    // Adds the same amount on each axis per hit, so growth is linear rather than compounding.
    transform().localScale += glm::vec3(kGrowthPerHit);
}

void PowerUp::UsePower() {
    used_ = true;
    // Without a LevelState no power is granted, yet the pickup is still spent: the effect and
    // removal below run either way.
    if (LevelState* gm = scene().FindFirst<LevelState>()) {
        switch (powerNo) {
            case 1:
                gm->PowerInfiniteAmmo();
                break;
            case 2:
                gm->BlasterPowerUp();
                break;
            case 3:
                gm->MachineGunPowerUp();
                break;
            case 4:
                gm->MissilePowerUp();
                break;
            case 5:
                gm->BlastCoin();
                break;
            // A powerNo outside 1 to 5 grants nothing.
            default:
                break;
        }
    }
    if (deadParticle) Spawn(*deadParticle, transform().position(), kNoRotation);
    Remove(gameObject());
}

}  // namespace gf
