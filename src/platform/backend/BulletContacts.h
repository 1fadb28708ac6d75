// Finds the shape pairs that began touching in a step by comparing with the step before (backend only).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/backend/BulletRecords.h"

namespace gf {

/// A pair that began touching, named by slot and serial so it can be checked against removals later.
struct BegunContact {
    std::uint32_t slotA, serialA, slotB, serialB;
    glm::vec3 point;      // world, midway between the two surfaces
    glm::vec3 normalToA;  // from B towards A
};

class ContactTracker {
public:
    /// Reads every manifold after a step and appends the pairs that were not touching after the last one.
    void Collect(btDispatcher& dispatcher, std::vector<BegunContact>& out);

private:
    std::uint32_t stamp_ = 1;
};

}  // namespace gf
