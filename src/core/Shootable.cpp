// Shootable: health bookkeeping only.
#include "core/Shootable.h"

namespace gf {

void Shootable::TakeDamage(float amount) {
    health -= amount;
}

void Shootable::Die() {}

}  // namespace gf
