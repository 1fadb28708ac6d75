// Laser: the offset at creation and the beam's length each frame.
#include "weapons/Laser.h"

#include "platform/Engine.h"
#include "platform/Line.h"
#include "platform/Physics.h"

namespace gf {

void Laser::OnCreate() {
    if (mainParent) adder = glm::length(mainParent->transform().position());
    if (lr) {
        // The far end is written as (0, 0, length): along the line object's own forward axis.
        lr->worldSpace = false;
        startPos = lr->pointB;
    }
}

void Laser::OnFrame() {
    if (!lr) return;
    RayHit hit;
    if (engine().physics().CastRay(transform().position(), transform().forward(), kUnlimitedRay, hit))
        // The hit point's distance from the world origin, not from the laser.
        lr->pointB = {0.0f, 0.0f, glm::length(hit.point) + adder};
    else
        lr->pointB = startPos;
}

}  // namespace gf
