// Shadows: the soft spot under what moves over the field — one flat disc mesh and one dark material shared
// by every copy, so the renderer draws them all in one batch.
#pragma once

#include <memory>

#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"

namespace gf::shadows {

struct ShadowLook {
    std::shared_ptr<const Mesh> disc;
    MaterialRef material;
};
ShadowLook MakeShadowLook();

/// A flat disc of diameter 1 in the xz plane facing up, a fan of `segments` triangles.
std::shared_ptr<const Mesh> MakeDisc(int segments = 14);

/// Gives root a spot on the ground under it, for a body of `radius` at scale 1.
void AddBlobShadow(GameObject& root, float radius, const ShadowLook& look);

}  // namespace gf::shadows
