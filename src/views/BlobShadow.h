// BlobShadow: a soft dark spot on the ground under a germ, bomb or boss that grounds it — smaller and
// fainter the higher the object is. Its disc is a child of the object (so it goes with it) that is put back
// on the ground, flat and unturned, after every frame's moves.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;
class MeshRenderer;

class BlobShadow : public Component {
public:
    /// The object's radius at scale 1, world units; the object's x scale multiplies it.
    float radius = 0.5f;
    /// Height of the ground's top.
    float groundY = 0.0f;
    /// The disc (a child whose mesh is a flat disc of diameter 1, in an opaque material) and the alpha it
    /// is drawn with right at the ground.
    Ref<GameObject> disc;
    float alpha = 0.3f;

    /// The spot's diameter and opacity (0..1 of alpha) for an object whose bottom is `height` above the
    /// ground and whose radius is `r`.
    static float Diameter(float r, float height);
    static float Strength(float height);

    void OnStart() override;
    void OnLateFrame() override;

private:
    // The disc's renderer, looked up again only when the disc is another object.
    Ref<MeshRenderer> spot_;
};

}  // namespace gf
