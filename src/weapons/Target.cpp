// Target: loses its object when its health reaches 0.
#include "weapons/Target.h"

#include "platform/GameObject.h"

namespace gf {

void Target::TakeDamage(float damage) {
    health -= damage;
    if (health <= 0.0f) Die();
}

void Target::Die() {
    // Further hits in the same frame find it already going.
    if (!gameObject().removing()) Remove(gameObject());
}

}  // namespace gf
