// Bullet: lifetime, flight and the end on contact.
#include "weapons/Bullet.h"

#include "platform/Body.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace gf {

namespace {
constexpr float kSpeedScale = 100.0f;
}  // namespace

void Bullet::OnCreate() {
    Remove(gameObject(), kLifetime);
}

void Bullet::OnPhysicsTick() {
    if (!start || !rb) return;
    // Inside a physics tick frameTime is the step length.
    rb->SetVelocity(diffVel * velocity * kSpeedScale * time().frameTime);
}

void Bullet::OnContact(const Contact&) {
    log().Info("d");
    Remove(gameObject());
}

}  // namespace gf
