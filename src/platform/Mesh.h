// Procedural triangle meshes: CPU-side vertex data shared by every renderer that draws them.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace gf {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;  // unit length, pointing out of the surface
};

/// An indexed triangle list. A triangle (a, b, c) faces the side that cross(b - a, c - a) points to, and
/// its vertex normals agree with that side. Meshes are immutable once made and shared between users.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, each < vertices.size()
    std::uint32_t id = 0;                // unique per made mesh, never 0; backends key their caches by it
    float radius = 0.0f;                 // farthest vertex from the origin, mesh units
    // A cheaper stand-in drawn instead when the mesh covers less than lowDetailBelow pixels of radius on
    // screen: small, distant copies cost the renderer per triangle, not per pixel.
    std::shared_ptr<const Mesh> lowDetail;
    float lowDetailBelow = 0.0f;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

/// Wraps hand-built data as a shared mesh with a fresh id, optionally with a low-detail stand-in (see
/// Mesh::lowDetail; pixels of on-screen radius). Returns null when the index count is not a multiple of
/// three or an index is out of range.
std::shared_ptr<const Mesh> MakeMesh(std::string name, std::vector<Vertex> vertices,
                                     std::vector<std::uint32_t> indices,
                                     std::shared_ptr<const Mesh> lowDetail = nullptr,
                                     float lowDetailBelow = 0.0f);

// Unit-sized shapes centred on the origin, so an object's scale gives their size in world units.

/// Sphere of radius 0.5. segments around the y axis (clamped to >= 3), rings from pole to pole (>= 2).
/// Above 8 segments it carries coarser stand-ins (half the segments and rings, down to 8 x 4) for copies
/// small on screen.
std::shared_ptr<const Mesh> MakeSphere(int segments = 24, int rings = 16);

/// The germ: a ball of radius 0.5 (matching a sphere collider of the same scale) with `spikes` cone spikes
/// spread evenly over it, reaching spikeLength beyond the ball (clamped to [0, 1]). Stays under 600
/// triangles for up to 14 spikes, and carries a low-detail version of about 170 for distant copies.
std::shared_ptr<const Mesh> MakeSpikedSphere(int spikes = 12, float spikeLength = 0.22f);

/// Cube with edge 1 and flat faces.
std::shared_ptr<const Mesh> MakeBox();

/// Cylinder along y: radius 0.5, height 1, flat caps.
std::shared_ptr<const Mesh> MakeCylinder(int segments = 20);

/// Capsule along y: radius 0.5 and total height heightRatio (clamped to >= 1; 2 gives a pill twice as
/// tall as it is wide).
std::shared_ptr<const Mesh> MakeCapsule(int segments = 16, float heightRatio = 2.0f);

/// Cone along y: base of radius 0.5 at y = -0.5 (capped), tip at y = +0.5.
std::shared_ptr<const Mesh> MakeCone(int segments = 20);

/// Square of edge 1 in the xy plane, facing -z (towards a camera with identity rotation behind it).
std::shared_ptr<const Mesh> MakeQuad();

/// Ring around the y axis with outer radius 0.5; tubeRatio is the tube radius over the outer radius,
/// clamped to [0.05, 0.5]. From 24 segments it carries coarser stand-ins (half the segments and half
/// the sides, at least 6) for copies small on screen.
std::shared_ptr<const Mesh> MakeTorus(int segments = 24, int sides = 12, float tubeRatio = 0.25f);

}  // namespace gf
