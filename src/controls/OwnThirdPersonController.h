// OwnThirdPersonController: the third-person shooter character: joystick movement of its body, an
// orbiting follow camera on touch drags, and an attack button that fires an aim ray and pushes what it hits.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Body;
class CharacterAnimations;
class CharacterWeaponSets;
class GameObject;
class Joystick;
class ParticleEffect;
class TouchButton;
class TouchField;

class OwnThirdPersonController : public Component {
public:
    /// The follow camera, moved and turned here; its Camera gives the aim ray.
    Ref<GameObject> sceneCamera;
    /// Movement input.
    Ref<Joystick> leftJoystick;
    /// The attack button.
    Ref<TouchButton> button;
    /// Camera drag input.
    Ref<TouchField> touchField;
    /// Stay, walk, run, attack.
    Ref<CharacterAnimations> actions;
    /// Equips the weapon set.
    Ref<CharacterWeaponSets> playerController;
    /// The character's body.
    Ref<Body> rigidBody;
    /// Muzzle effect; also where the push direction starts.
    Ref<ParticleEffect> shootParticles;
    /// Seconds until the next shot may fire.
    float coolDown = 0.0f;
    /// Camera orbit angle about the vertical axis, degrees.
    float cameraAngleY = 0.0f;
    /// Degrees of orbit per pixel of drag; also scales the height change.
    float cameraAngleSpeed = 0.1f;
    /// Camera height above the character, kept in [0, 5].
    float cameraPosy = 0.0f;
    /// The camera's distance along the character's z before the orbit turn: behind it (-4) by default; a
    /// scene that turns the orbit half round puts it at +4, so the stick pushes the character away from
    /// the view instead of towards it.
    float cameraBack = -4.0f;
    /// Movement speed, units per second.
    float velocity = 5.0f;

    void OnStart() override;
    void OnFrame() override;

private:
    void Move(glm::vec2 stick);
    void Orbit();
    void Attack();
};

}  // namespace gf
