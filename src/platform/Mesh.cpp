#include "platform/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <numbers>

namespace gf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::uint32_t NextMeshId() {
    static std::atomic<std::uint32_t> counter{0};
    std::uint32_t id = ++counter;
    if (id == 0) id = ++counter;  // 0 means "no mesh" to the caches
    return id;
}

// One point of a profile revolved around the y axis: distance from the axis, height, and the outward
// normal in the (radial, y) plane. Profiles run from the top down along the outside of the shape, which
// makes the revolved triangles face outwards.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

class Builder {
public:
    explicit Builder(std::string name) : name_(std::move(name)) {}

    // Revolves one smooth strip of the profile into rings of `segments` vertices. Points on the axis
    // become one vertex per segment (normals taken mid-segment, so cone tips shade evenly) and only the
    // non-degenerate triangle of each quad is kept. `frame` maps local axes to the mesh (columns: x, y, z;
    // must be a rotation), `offset` moves the result.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments,
               const glm::mat3& frame = glm::mat3(1.0f), const glm::vec3& offset = glm::vec3(0.0f)) {
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        const auto segs = static_cast<std::uint32_t>(segments);
        for (const ProfilePoint& p : profile) {
            const bool onAxis = p.radius <= 1e-6f;
            for (int s = 0; s < segments; ++s) {
                const float theta = 2.0f * kPi * (static_cast<float>(s) + (onAxis ? 0.5f : 0.0f)) /
                                    static_cast<float>(segments);
                const glm::vec3 radial(std::cos(theta), 0.0f, std::sin(theta));
                const glm::vec3 pos = radial * p.radius + glm::vec3(0.0f, p.y, 0.0f);
                const glm::vec3 normal =
                    glm::normalize(radial * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f));
                vertices_.push_back({frame * pos + offset, glm::normalize(frame * normal)});
            }
        }
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const bool topOnAxis = profile[i].radius <= 1e-6f;
            const bool bottomOnAxis = profile[i + 1].radius <= 1e-6f;
            const std::uint32_t row = base + static_cast<std::uint32_t>(i) * segs;
            for (std::uint32_t s = 0; s < segs; ++s) {
                const std::uint32_t s1 = (s + 1) % segs;
                const std::uint32_t p00 = row + s, p01 = row + s1;
                const std::uint32_t p10 = row + segs + s, p11 = row + segs + s1;
                if (topOnAxis) {
                    Triangle(p00, p11, p10);
                } else if (bottomOnAxis) {
                    Triangle(p00, p01, p10);
                } else {
                    Triangle(p00, p01, p10);
                    Triangle(p01, p11, p10);
                }
            }
        }
    }

    // A flat square face with outward normal u x v, spanning offset +- 0.5u +- 0.5v.
    void Face(const glm::vec3& center, const glm::vec3& u, const glm::vec3& v) {
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        const glm::vec3 n = glm::normalize(glm::cross(u, v));
        vertices_.push_back({center - 0.5f * u - 0.5f * v, n});
        vertices_.push_back({center + 0.5f * u - 0.5f * v, n});
        vertices_.push_back({center + 0.5f * u + 0.5f * v, n});
        vertices_.push_back({center - 0.5f * u + 0.5f * v, n});
        Triangle(base, base + 1, base + 2);
        Triangle(base, base + 2, base + 3);
    }

    std::shared_ptr<const Mesh> Finish(std::shared_ptr<const Mesh> lowDetail = nullptr, float below = 0.0f) {
        return MakeMesh(std::move(name_), std::move(vertices_), std::move(indices_), std::move(lowDetail),
                        below);
    }

private:
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// Arc of a circle in the profile plane, from polar angle phi0 to phi1 measured from +y.
void AppendArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float phi0, float phi1,
               int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float phi = phi0 + (phi1 - phi0) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 n(std::sin(phi), std::cos(phi));
        profile.push_back({std::max(0.0f, radius * n.x), centerY + radius * n.y, n});
    }
}

// Rotation taking local +y to dir (unit), keeping handedness so windings survive.
glm::mat3 FrameAlong(const glm::vec3& dir) {
    const glm::vec3 ref = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 e1 = glm::normalize(glm::cross(dir, ref));
    const glm::vec3 e2 = glm::cross(e1, dir);
    return glm::mat3(e1, dir, e2);
}

}  // namespace

std::shared_ptr<const Mesh> MakeMesh(std::string name, std::vector<Vertex> vertices,
                                     std::vector<std::uint32_t> indices,
                                     std::shared_ptr<const Mesh> lowDetail, float lowDetailBelow) {
    if (indices.size() % 3 != 0) return nullptr;
    const std::size_t count = vertices.size();
    if (std::any_of(indices.begin(), indices.end(), [count](std::uint32_t i) { return i >= count; })) {
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    mesh->id = NextMeshId();
    for (const Vertex& v : mesh->vertices) mesh->radius = std::max(mesh->radius, glm::length(v.position));
    if (lowDetail && lowDetail.get() != mesh.get() && lowDetailBelow > 0.0f) {
        mesh->lowDetail = std::move(lowDetail);
        mesh->lowDetailBelow = lowDetailBelow;
    }
    return mesh;
}

std::shared_ptr<const Mesh> MakeSphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Small copies (eyes, pupils, distant decor) take a stand-in with half the segments, down to eight
    // around, once its outline would stray less than a pixel from the round one: 1 - cos(pi / n) of the
    // radius is how far a polygon of n sides falls inside its circle.
    std::shared_ptr<const Mesh> low;
    float below = 0.0f;
    if (segments > 8) {
        const int lowSegments = std::max(8, segments / 2);
        low = MakeSphere(lowSegments, std::max(4, rings / 2));
        below = 1.0f / (1.0f - std::cos(kPi / static_cast<float>(lowSegments)));
    }
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, 0.0f, 0.0f, kPi, rings);
    Builder b("Sphere");
    b.Lathe(profile, segments);
    return b.Finish(std::move(low), below);
}

namespace {

struct GermDetail {
    int bodySegments, bodyRings, spikeSides;
    bool knob;  // a rounded cap on each spike
};

std::shared_ptr<const Mesh> BuildGerm(const char* name, int spikes, float spikeLength,
                                      const GermDetail& detail, std::shared_ptr<const Mesh> lowDetail,
                                      float below) {
    std::vector<ProfilePoint> body;
    AppendArc(body, 0.5f, 0.0f, 0.0f, kPi, detail.bodyRings);
    Builder b(name);
    b.Lathe(body, detail.bodySegments);
    if (spikeLength > 0.0f) {
        // A tapered spike, rooted below the surface so no seam shows where the ball curves away from its
        // base.
        const float baseRadius = 0.1f, tipRadius = 0.035f;
        const float baseY = 0.46f, tipY = 0.5f + spikeLength - tipRadius * 0.6f;
        const glm::vec2 side = glm::normalize(glm::vec2(tipY - baseY, baseRadius - tipRadius));
        std::vector<ProfilePoint> spike;
        if (detail.knob) {
            spike = {{0.0f, tipY + tipRadius * 0.6f, {0.0f, 1.0f}},
                     {tipRadius, tipY, glm::normalize(side + glm::vec2(0.0f, 1.2f))},
                     {baseRadius, baseY, side}};
        } else {
            spike = {{0.0f, tipY + tipRadius * 0.6f, side}, {baseRadius, baseY, side}};
        }
        // Fibonacci spiral: an even spread for any count.
        const float golden = kPi * (3.0f - std::sqrt(5.0f));
        for (int i = 0; i < spikes; ++i) {
            const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(spikes);
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            const float theta = golden * static_cast<float>(i) + 0.4f;
            const glm::vec3 dir(r * std::cos(theta), y, r * std::sin(theta));
            b.Lathe(spike, detail.spikeSides, FrameAlong(glm::normalize(dir)));
        }
    }
    return b.Finish(std::move(lowDetail), below);
}

}  // namespace

std::shared_ptr<const Mesh> MakeSpikedSphere(int spikes, float spikeLength) {
    spikes = std::clamp(spikes, 0, 64);
    spikeLength = std::clamp(spikeLength, 0.0f, 1.0f);
    // Below about 26 pixels of radius the facets of the cheap version are smaller than its outline blur.
    auto low = BuildGerm("SpikedSphereLow", spikes, spikeLength, {10, 7, 4, false}, nullptr, 0.0f);
    return BuildGerm("SpikedSphere", spikes, spikeLength, {16, 11, 6, true}, std::move(low), 26.0f);
}

std::shared_ptr<const Mesh> MakeBox() {
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    Builder b("Box");
    b.Face(0.5f * x, y, z);
    b.Face(-0.5f * x, z, y);
    b.Face(0.5f * y, z, x);
    b.Face(-0.5f * y, x, z);
    b.Face(0.5f * z, x, y);
    b.Face(-0.5f * z, y, x);
    return b.Finish();
}

std::shared_ptr<const Mesh> MakeCylinder(int segments) {
    segments = std::max(segments, 3);
    Builder b("Cylinder");
    b.Lathe({{0.0f, 0.5f, {0, 1}}, {0.5f, 0.5f, {0, 1}}}, segments);
    b.Lathe({{0.5f, 0.5f, {1, 0}}, {0.5f, -0.5f, {1, 0}}}, segments);
    b.Lathe({{0.5f, -0.5f, {0, -1}}, {0.0f, -0.5f, {0, -1}}}, segments);
    return b.Finish();
}

std::shared_ptr<const Mesh> MakeCapsule(int segments, float heightRatio) {
    segments = std::max(segments, 3);
    const float half = std::max(heightRatio, 1.0f) * 0.5f - 0.5f;  // half length of the straight part
    const int steps = std::max(2, segments / 3);
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, half, 0.0f, kPi * 0.5f, steps);
    AppendArc(profile, 0.5f, -half, kPi * 0.5f, kPi, steps);
    if (half < 1e-4f) profile.erase(profile.begin() + steps + 1);  // a ball: no zero-height band
    Builder b("Capsule");
    b.Lathe(profile, segments);
    return b.Finish();
}

std::shared_ptr<const Mesh> MakeCone(int segments) {
    segments = std::max(segments, 3);
    const glm::vec2 side = glm::normalize(glm::vec2(1.0f, 0.5f));  // slope of a radius-0.5, height-1 cone
    Builder b("Cone");
    b.Lathe({{0.0f, 0.5f, side}, {0.5f, -0.5f, side}}, segments);
    b.Lathe({{0.5f, -0.5f, {0, -1}}, {0.0f, -0.5f, {0, -1}}}, segments);
    return b.Finish();
}

std::shared_ptr<const Mesh> MakeQuad() {
    Builder b("Quad");
    b.Face(glm::vec3(0.0f), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0));
    return b.Finish();
}

std::shared_ptr<const Mesh> MakeTorus(int segments, int sides, float tubeRatio) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    const float tube = 0.5f * std::clamp(tubeRatio, 0.05f, 0.5f);
    const float ring = 0.5f - tube;
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= sides; ++k) {
        // From the top, outwards and down: clockwise in the (radial, y) plane.
        const float a = kPi * 0.5f - 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
        const glm::vec2 n(std::cos(a), std::sin(a));
        profile.push_back({ring + tube * n.x, tube * n.y, n});
    }
    // Bomb rings and decor seen small take half the segments (and fewer sides), once the outline strays
    // under about a pixel, as the sphere does.
    std::shared_ptr<const Mesh> low;
    float below = 0.0f;
    if (segments >= 24) {
        const int lowSegments = segments / 2;
        low = MakeTorus(lowSegments, std::max(6, sides / 2), tubeRatio);
        below = 1.0f / (1.0f - std::cos(kPi / static_cast<float>(lowSegments)));
    }
    Builder b("Torus");
    b.Lathe(profile, segments);
    return b.Finish(std::move(low), below);
}

}  // namespace gf
