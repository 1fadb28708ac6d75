// Blaster: the short-lived trigger volume of the blaster power-up; it ends every virus (without splitting)
// and removes every bomb (without exploding) that it touches, also those already inside it.
#pragma once

#include "platform/Component.h"

namespace gf {

class Blaster : public Component {
public:
    /// Seconds from creation to removal.
    float ttD = 1.6f;

    void OnCreate() override;
    void OnTriggerEntry(Collider& other) override;
};

}  // namespace gf
