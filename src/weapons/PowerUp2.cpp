// PowerUp2: collected by the object tagged "Player".
#include "weapons/PowerUp2.h"

#include "platform/Body.h"
#include "platform/GameObject.h"

namespace gf {

void PowerUp2::OnTriggerEntry(Collider& other) {
    if (other.eventObject().tag == "Player") Pickup();
}

void PowerUp2::Pickup() {
    if (taken_) return;
    taken_ = true;
    if (pickupEffect) Spawn(*pickupEffect, transform().position(), transform().rotation());
    Remove(gameObject());
}

}  // namespace gf
