// PowerUp2: the simple pickup that a player object collects by touching it.
#pragma once

#include "platform/Component.h"
#include "platform/Template.h"

namespace gf {

class PowerUp2 : public Component {
public:
    /// Effect spawned where it is collected, with the pickup's rotation.
    TemplateRef pickupEffect;

    void OnTriggerEntry(Collider& other) override;

private:
    void Pickup();
    bool taken_ = false;
};

}  // namespace gf
