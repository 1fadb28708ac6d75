#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.h"

namespace gf {

glm::quat EulerToQuat(float pitch, float yaw, float roll) {
    const glm::quat qx = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
    // Applied right to left: roll, then pitch, then yaw, about fixed world axes.
    return glm::normalize(qy * qx * qz);
}

glm::quat EulerToQuat(const glm::vec3& e) {
    return EulerToQuat(e.x, e.y, e.z);
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m = Ry * Rx * Rz; m[col][row].
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sx);
    float yaw, roll;
    if (std::abs(sx) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {glm::degrees(pitch), glm::degrees(yaw), glm::degrees(roll)};
}

glm::quat LookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
    const float len = glm::length(forwardIn);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forwardIn / len;
    glm::vec3 r = glm::cross(upIn, f);  // +x is right of +z with +y up
    if (glm::length(r) < 1e-6f)
        r = glm::cross(glm::vec3(1, 0, 0) * (std::abs(f.x) > 0.9f ? 0.0f : 1.0f) +
                           glm::vec3(0, 0, 1) * (std::abs(f.x) > 0.9f ? 1.0f : 0.0f),
                       f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

namespace {

// Placement matrices keep (0, 0, 0, 1) as their last row, so a product needs only the upper three rows. The
// sums run in the order of glm's full 4x4 product, whose extra terms are products with those zeros: the
// results are the same numbers (a zero may differ in sign).
glm::mat4 Compose(const glm::mat4& a, const glm::mat4& b) {
    const glm::vec3 a0(a[0]), a1(a[1]), a2(a[2]), a3(a[3]);
    glm::mat4 m;
    for (int j = 0; j < 3; ++j) m[j] = glm::vec4(a0 * b[j].x + a1 * b[j].y + a2 * b[j].z, 0.0f);
    m[3] = glm::vec4(a0 * b[3].x + a1 * b[3].y + a2 * b[3].z + a3, 1.0f);
    return m;
}

}  // namespace

glm::mat4 Transform::localMatrix() const {
    // translate * rotate * scale, without multiplying by the translation's zeros and ones.
    glm::mat4 m = glm::mat4_cast(localRotation);
    m[0] *= localScale.x;
    m[1] *= localScale.y;
    m[2] *= localScale.z;
    m[3] = glm::vec4(localPosition, 1.0f);
    return m;
}

glm::mat4 Transform::localToWorld() const {
    return parent_ ? Compose(parent_->localToWorld(), localMatrix()) : localMatrix();
}

glm::vec3 Transform::PositionUnder() const {
    return parent_->TransformPoint(localPosition);
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::RotationUnder() const {
    return parent_->rotation() * localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::LookAlong(const glm::vec3& direction, const glm::vec3& up) {
    SetRotation(LookRotation(direction, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                               ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    owner_->OnParentChanged();
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

}  // namespace gf
