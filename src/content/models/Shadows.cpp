// Shadows: the disc, the material and the wiring.
#include "content/models/Shadows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Scene.h"
#include "views/BlobShadow.h"

namespace gf::shadows {

namespace {
// Gives an object a dark spot as a child disc plus a BlobShadow component that holds the radius,
// the opacity and a handle to the disc. Mesh and material come from one ShadowLook, made once and
// passed to each AddBlobShadow call.
constexpr glm::vec4 kShadow{0.02f, 0.03f, 0.08f, 1.0f};
constexpr float kAlpha = 0.3f;
}  // namespace

std::shared_ptr<const Mesh> MakeDisc(int segments) {
    // Fewer than three segments enclose no area, and zero would divide by zero below.
    segments = std::max(3, segments);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    vertices.push_back({{0.0f, 0.0f, 0.0f}, up});
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        vertices.push_back({{0.5f * std::cos(a), 0.0f, 0.5f * std::sin(a)}, up});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertex 0 is the centre, so the rim starts at 1. The modulo closes the fan: with 14
        // segments the last triangle joins 14 back to 1.
        const auto next = static_cast<std::uint32_t>(1 + (i + 1) % segments);
        // Counter-clockwise seen from above.
        indices.insert(indices.end(), {0u, next, static_cast<std::uint32_t>(1 + i)});
    }
    return MakeMesh("shadow disc", std::move(vertices), std::move(indices));
}

ShadowLook MakeShadowLook() {
    return {MakeDisc(), MakeMaterial("shadow", kShadow, 0.0f)};
}

void AddBlobShadow(GameObject& root, float radius, const ShadowLook& look) {
    GameObject& disc = root.scene().CreateObject("blobShadow", &root.transform());
    auto& r = disc.AddComponent<MeshRenderer>();
    r.mesh = look.disc;
    r.material = look.material;
    // Opacity goes in the per-renderer tint, leaving the shared material untouched.
    r.tint = {1.0f, 1.0f, 1.0f, kAlpha};
    auto& shadow = root.AddComponent<BlobShadow>();
    shadow.radius = radius;
    shadow.alpha = kAlpha;
    shadow.disc = disc.Self();
}

}  // namespace gf::shadows
