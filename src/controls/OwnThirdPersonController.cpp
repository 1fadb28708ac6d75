// OwnThirdPersonController: per frame: move and face, orbit the camera, then attack or pick the walk cycle.
#include "controls/OwnThirdPersonController.h"

#include <algorithm>
#include <cmath>

#include "controls/CharacterAnimations.h"
#include "controls/CharacterWeaponSets.h"
#include "controls/Joystick.h"
#include "controls/OrbitMath.h"
#include "controls/TouchButton.h"
#include "controls/TouchField.h"
#include "core/Shootable.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleEffect.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace gf {

namespace {
constexpr float kShotInterval = 0.3f;
constexpr float kPushForce = 500.0f;
constexpr float kRunAbove = 3.0f;
constexpr float kWalkAbove = 0.5f;
constexpr float kCameraLowest = 0.0f;
constexpr float kCameraHighest = 5.0f;
// Keeps the facing of a resting stick on the orbit angle instead of an undefined direction.
constexpr glm::vec3 kFacingBias{0.0f, 0.0f, 0.001f};
const glm::vec3 kLookHeight{0.0f, 2.0f, 0.0f};
}  // namespace

void OwnThirdPersonController::OnStart() {
    if (playerController) playerController->Equip("Rifle");
}

void OwnThirdPersonController::OnFrame() {
    const glm::vec2 stick = leftJoystick ? leftJoystick->input() : glm::vec2(0.0f);
    Move(stick);
    Orbit();
    coolDown -= time().frameTime;
    if (button && button->Pressed) {
        Attack();
    } else {
        const float s = rigidBody ? glm::length(rigidBody->velocity()) : 0.0f;
        if (actions) {
            if (s > kRunAbove)
                actions->Run();
            else if (s > kWalkAbove)
                actions->Walk();
            else
                actions->Stay();
        }
    }
}

void OwnThirdPersonController::Move(glm::vec2 stick) {
    // The angle here is the previous tick's: the orbit below comes after.
    const glm::vec3 m = TurnAboutUp({stick.x, 0.0f, stick.y}, cameraAngleY);
    if (rigidBody) {
        const glm::vec3 v = rigidBody->velocity();
        // Against the turned stick: the model faces the stick, its front is its -z side.
        rigidBody->SetVelocity({-velocity * m.x, v.y, -velocity * m.z});
    }
    const glm::vec3 towards = glm::vec3(stick.x, 0.0f, stick.y) + kFacingBias;
    const float a = glm::length(towards) > 0.0f ? glm::degrees(std::atan2(towards.x, towards.z)) : 0.0f;
    transform().SetRotation(EulerToQuat(0.0f, cameraAngleY + a, 0.0f));
}

void OwnThirdPersonController::Orbit() {
    const glm::vec2 drag = touchField ? touchField->dragDelta : glm::vec2(0.0f);
    // Pixels straight into degrees and units: no frame-time factor.
    cameraAngleY += drag.x * cameraAngleSpeed;
    cameraPosy =
        std::min(std::max(cameraPosy + cameraAngleSpeed * (-0.1f * drag.y), kCameraLowest), kCameraHighest);
    if (!sceneCamera) return;
    const glm::vec3 p = transform().position();
    PlaceLookingAt(sceneCamera->transform(), p + TurnAboutUp({0.0f, cameraPosy, cameraBack}, cameraAngleY),
                   p + kLookHeight);
}

void OwnThirdPersonController::Attack() {
    if (actions) actions->Attack();
    if (coolDown > 0.0f) return;
    coolDown = kShotInterval;
    if (shootParticles) shootParticles->Play();

    const Camera* camera = sceneCamera ? sceneCamera->GetComponent<Camera>() : nullptr;
    if (!camera) return;
    const Ray aim = camera->ScreenToRay(camera->screenSize() * 0.5f);
    RayHit hit;
    if (!engine().physics().CastRay(aim.origin, aim.direction, kUnlimitedRay, hit) || !hit.collider) return;
    if (!hit.collider->gameObject().GetComponent<Shootable>()) return;
    Body* body = hit.collider->attachedBody();
    if (!body) return;
    const glm::vec3 from = shootParticles ? shootParticles->transform().position() : aim.origin;
    const glm::vec3 d = hit.point - from;
    const float len = glm::length(d);
    if (len > 0.0f) body->AddForce(d / len * kPushForce);
}

}  // namespace gf
