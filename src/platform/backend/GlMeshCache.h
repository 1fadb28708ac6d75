// GPU copies of meshes, made on first use and dropped once the mesh itself is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/Mesh.h"
#include "platform/backend/GlObjects.h"

namespace gf {

struct GlMesh {
    GlVertexArray vao;  // vertex attributes 0, 1 and the index buffer; instance attributes are set per draw
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
    bool faceted = false;  // every triangle's vertex normals equal its face normal (boxes, quads)
};

class GlMeshCache {
public:
    /// The GPU copy of mesh, uploading it the first time. Null for an empty mesh.
    const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees copies whose mesh no longer exists; cheap enough to call every few hundred frames.
    void Prune();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        GlMesh gl;
    };
    std::unordered_map<std::uint32_t, Entry> entries_;
};

}  // namespace gf
