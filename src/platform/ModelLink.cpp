#include "platform/ModelLink.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Presentation.h"

namespace gf {

void ModelLink::Join(ModelKind kind, Component& component) {
    Reset();
    presentation_ = &component.engine().presentation();
    component_ = &component;
    object_ = &component.gameObject();
    kind_ = kind;
    presentation_->Register(kind, component);
}

void ModelLink::Reset() {
    if (!presentation_) return;
    // The component may be half destroyed here: only its address is used.
    presentation_->Unregister(kind_, component_, object_);
    presentation_ = nullptr;
    component_ = nullptr;
    object_ = nullptr;
}

}  // namespace gf
