// The practice range's hand guns: a pistol and a rifle under a switching parent, held before a camera.
#pragma once

#include "platform/Ref.h"

namespace gf {

class Camera;
class GameObject;
class Gun;
class Scene;
class WeaponSwitching;

namespace range {

struct HandGuns {
    Ref<WeaponSwitching> switching;
    /// In the order of the switching object's children.
    Ref<Gun> pistol;
    Ref<Gun> rifle;
};

/// Builds the guns as children of the camera's object; they fire along the camera's forward axis.
HandGuns BuildHandGuns(Scene& scene, Camera& camera);

/// Moves the guns' switching object from before the camera into a character's hands (`hands`, the point
/// where a held gun's grip sits, facing the character's front, its -z side); the camera still aims them.
void HoldInHands(GameObject& switching, GameObject& hands);

}  // namespace range
}  // namespace gf
