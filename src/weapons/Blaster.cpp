// Blaster: lifetime and what its volume does to what enters it.
#include "weapons/Blaster.h"

#include "hazards/Virus.h"
#include "platform/Body.h"
#include "platform/GameObject.h"

namespace gf {

void Blaster::OnCreate() {
    Remove(gameObject(), ttD);
}

void Blaster::OnTriggerEntry(Collider& other) {
    GameObject& object = other.eventObject();
    if (object.tag == "Virus") {
        if (Virus* virus = object.GetComponent<Virus>()) virus->Finished();
    } else if (object.tag == "Bomb") {
        // Gone at once: no explosion, no defuse, and it keeps its place in the spawner's count.
        Remove(object);
    }
}

}  // namespace gf
