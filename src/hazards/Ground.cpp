// Ground: landings of viruses, pickups and bombs.
#include "hazards/Ground.h"

#include "controls/OurCamera.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gf {

void Ground::OnStart() {
    if (OurCamera* cam = scene().FindFirst<OurCamera>()) ourCamera = cam->Self<OurCamera>();
    pos = transform().position() + offset;
}

void Ground::OnContact(const Contact& contact) {
    if (!contact.other) return;
    const std::string& tag = contact.other->tag;
    if (tag != "Virus" && tag != "PowerUp" && tag != "Bomb") return;
    // Only x follows the landing: the dust stays on the floor whatever the object's height or depth.
    pos.x = contact.other->transform().position().x;
    if (landS) landS->Play();
    if (dustParticles) Spawn(*dustParticles, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (ourCamera) ourCamera->SmallShake();
}

}  // namespace gf
