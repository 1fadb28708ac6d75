// DropIn: an entrance — the object starts `rise` above its place and small, then drops in with a bounce
// and settles. Runs in real time, so it plays through the frozen start of a boss level; it moves only its
// own object (a model under the body), never what the rules or the physics move.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace gf {

class DropIn : public Component {
public:
    float rise = 6.0f;
    /// Real seconds from the start to rest.
    float seconds = 1.2f;
    /// The scale it starts at, a fraction of its own.
    float startScale = 0.4f;

    bool done() const { return t_ >= seconds; }

    void OnStart() override;
    void OnFrame() override;

private:
    void Place(float u);
    glm::vec3 rest_{0.0f};
    glm::vec3 restScale_{1.0f};
    float t_ = 0.0f;
};

/// The drop's progress 0..1 to (offset from rest as a fraction of the rise, scale fraction): a fall with
/// a bounce and a small squash on landing, exactly at rest at 1.
glm::vec2 DropInCurve(float u, float startScale);

}  // namespace gf
