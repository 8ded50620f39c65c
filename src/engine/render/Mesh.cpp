/*
 * Builds up parallel vertex arrays in which one index selects a position, a normal and a UV, with
 * triangles stored as index triples. Adding or appending leaves the bounds as they were.
 * RecalculateBounds therefore has to run after the last change.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace zelvo::engine {

std::uint32_t Mesh::AddVertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void Mesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Mesh::Append(const Mesh& other) {
    // Must be read before the inserts: with 4 vertices already here, the other mesh's index 2
    // becomes 6.
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vec3(0.0f);
        return;
    }
    // Starting from a real point keeps the origin out of the box when the mesh lies away from it.
    boundsMin = boundsMax = positions.front();
    for (const Vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

}  // namespace zelvo::engine
