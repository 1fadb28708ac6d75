// Position, rotation and scale of a scene object, local to its parent, with world-space accessors.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace gf {

class GameObject;

/// The identity rotation: spawn as the template stands.
inline const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

/// Euler angles in degrees (pitch about x, yaw about y, roll about z) to a rotation that applies the roll
/// about z first, then the pitch about x, then the yaw about y, all about the world axes. With +y up and +z
/// forward, a positive pitch turns the forward axis down and a positive yaw turns it to the right.
glm::quat EulerToQuat(float pitch, float yaw, float roll);
glm::quat EulerToQuat(const glm::vec3& pitchYawRoll);
/// The inverse of EulerToQuat: (pitch, yaw, roll) in degrees, pitch in [-90, 90].
glm::vec3 QuatToEuler(const glm::quat& q);

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values (relative to the parent).
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // World values. A top-level object's are its local ones: that case stays inline, as most objects are.
    glm::vec3 position() const { return parent_ ? PositionUnder() : localPosition; }
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const { return parent_ ? RotationUnder() : localRotation; }
    void SetRotation(const glm::quat& world);
    /// World orientation as Euler angles (pitch, yaw, roll) in degrees; see EulerToQuat.
    void SetEulerAngles(const glm::vec3& pitchYawRoll) { SetRotation(EulerToQuat(pitchYawRoll)); }
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    /// Product of the local scales up the parent chain (ignores shear).
    glm::vec3 lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    /// Turns the object so that its forward axis points along direction, with up as the up hint.
    void LookAlong(const glm::vec3& direction, const glm::vec3& up = {0, 1, 0});

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Moves the object under a new parent (nullptr: the scene root). keepWorld keeps its world placement.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* Find(std::string_view childName) const;

private:
    friend class Scene;
    glm::vec3 PositionUnder() const;
    glm::quat RotationUnder() const;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

/// A rotation that looks along forward with the given up hint (forward need not be unit length).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace gf
