// Target: health of a shooting target that is removed once its health is used up.
#pragma once

#include "platform/Component.h"

namespace gf {

class Target : public Component {
public:
    float health = 50.0f;

    /// health <- health - damage; at 0 or below the target's object is removed.
    void TakeDamage(float damage);
    /// Removes the target's object (at the end of the frame).
    void Die();
};

}  // namespace gf
