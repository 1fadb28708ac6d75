// PlayerController2: one torque push per frame on its own body.
#include "controls/PlayerController2.h"

#include "platform/Body.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace gf {

void PlayerController2::OnFrame() {
    Body* body = gameObject().GetComponent<Body>();
    if (!body) return;
    const Input& input = engine().input();
    const float h = input.GetAxis("Horizontal");
    const float v = input.GetAxis("Vertical");
    const float dt = time().frameTime;
    body->AddTorque({h * Speed * dt, 0.0f, v * Speed * dt});
}

}  // namespace gf
