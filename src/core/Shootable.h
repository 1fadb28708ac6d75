// Shootable: health of something the hand gun and the third-person attack may hit; it never dies of it.
#pragma once

#include "platform/Component.h"

namespace gf {

class Shootable : public Component {
public:
    float health = 50.0f;

    /// health <- health - amount; may go below 0, the object stays.
    void TakeDamage(float amount);
    /// Nothing: a shootable object is never removed for its health.
    void Die();
};

}  // namespace gf
