/*
 * Each text component joins its link under its own kind on creation and resets it on removal.
 */
#include "platform/WorldText.h"

namespace gf {

void WorldText::OnCreate() {
    link_.Join(ModelKind::WorldText, *this);
}
void WorldText::OnRemove() {
    link_.Reset();
}

void TextMesh::OnCreate() {
    link_.Join(ModelKind::TextMesh, *this);
}
void TextMesh::OnRemove() {
    link_.Reset();
}

}  // namespace gf
