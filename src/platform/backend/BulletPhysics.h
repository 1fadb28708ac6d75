// The Bullet implementation of the physics world, for the app and tests to hand to the engine.
#pragma once

#include <memory>

#include "platform/Physics.h"

namespace gf {

/// A rigid-body world on Bullet. It needs no scene: bodies and shapes join it as they are created.
std::unique_ptr<Physics> MakeBulletPhysics();

}  // namespace gf
