// CrossHair: marks the gun a crosshair belongs to; it has no behaviour of its own.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;

class CrossHair : public Component {
public:
    Ref<GameObject> weapon;
};

}  // namespace gf
