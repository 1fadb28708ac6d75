// RemoveAfter: one delayed removal.
#include "content/RemoveAfter.h"

#include "platform/GameObject.h"

namespace gf {

void RemoveAfter::OnStart() {
    Remove(gameObject(), seconds);
}

}  // namespace gf
