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

}  // namespace range
}  // namespace gf
