// DestroyTime: one removal at start.
#include "controls/DestroyTime.h"

#include "platform/GameObject.h"

namespace gf {

void DestroyTime::OnStart() {
    Remove(gameObject());
}

}  // namespace gf
