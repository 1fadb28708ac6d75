// Sensitivity: a marker component without fields or behaviour.
#pragma once

#include "platform/Component.h"

namespace gf {

class Sensitivity : public Component {};

}  // namespace gf
