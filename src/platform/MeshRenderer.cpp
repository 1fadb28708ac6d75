/*
 * Enters mesh renderers and lights in the presentation's registries on creation and withdraws them
 * on removal.
 */
#include "platform/MeshRenderer.h"

namespace gf {

void MeshRenderer::OnCreate() {
    link_.Join(ModelKind::MeshRenderer, *this);
}
void MeshRenderer::OnRemove() {
    link_.Reset();
}

void Light::OnCreate() {
    link_.Join(ModelKind::Light, *this);
}
void Light::OnRemove() {
    link_.Reset();
}

}  // namespace gf
