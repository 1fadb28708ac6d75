/*
 * Uploads a mesh's vertices and indices on the first Get and returns the same GPU copy on later
 * calls, found by mesh id. Entries hold weak pointers, so the cache does not keep meshes alive;
 * Prune frees the copies whose mesh has gone. A returned pointer is good until its entry is
 * erased, by Prune or by a Get that finds the entry stale.
 */
#include "platform/backend/GlMeshCache.h"

#include <cstddef>
#include <glm/geometric.hpp>

namespace gf {
namespace {

// Compares each vertex normal with the normal of its triangle, allowing about 0.8 degrees (cosine
// 0.9999). The winding matters: a triangle wound against its normals gives -1 and the mesh counts
// as smooth.
bool Faceted(const Mesh& mesh) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no direction to compare, so it has no say.
        if (glm::length(face) < 1e-12f) continue;
        const glm::vec3 n = glm::normalize(face);
        for (const Vertex* v : {&a, &b, &c}) {
            if (glm::dot(v->normal, n) < 0.9999f) return false;
        }
    }
    return true;
}

}  // namespace

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    auto it = entries_.find(mesh->id);
    if (it != entries_.end()) {
        // The weak pointer also guards against a stale entry if ids were ever reused.
        if (it->second.source.lock() == mesh) return &it->second.gl;
        entries_.erase(it);
    }
    Entry entry;
    entry.source = mesh;
    GlMesh& gl = entry.gl;
    gl.vao = MakeGlVertexArray();
    gl.vertices = MakeGlBuffer();
    gl.indices = MakeGlBuffer();
    gl.indexCount = static_cast<GLsizei>(mesh->indices.size());
    gl.faceted = Faceted(*mesh);
    glBindVertexArray(gl.vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    // The vertex array records this binding, so it has to be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    // Instance attributes advance once per instance; their buffers are bound at draw time.
    for (GLuint location = 2; location <= 10; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    auto [inserted, ok] = entries_.emplace(mesh->id, std::move(entry));
    (void)ok;
    return &inserted->second.gl;
}

void GlMeshCache::Prune() {
    std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace gf
