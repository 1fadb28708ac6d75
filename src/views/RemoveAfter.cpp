// RemoveAfter: one delayed removal.
#include "views/RemoveAfter.h"

#include "platform/GameObject.h"

namespace gf {

void RemoveAfter::OnStart() {
    Remove(gameObject(), seconds);
}

}  // namespace gf
