// Spin: the angle kept in one turn, so it never loses precision.
#include "views/Spin.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace gf {

void Spin::OnFrame() {
    angle_ = std::fmod(angle_ + speed * time().frameTime, 360.0f);
    transform().localRotation = glm::angleAxis(glm::radians(angle_), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace gf
