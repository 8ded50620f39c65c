#pragma once
// Triangle mesh data on the CPU: positions, normals, UVs and indices, with its bounds.
// Meshes are immutable once built and shared (std::shared_ptr<const Mesh>); the renderer
// uploads each one once and the physics can read the triangles without a GL context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace zelvo::engine {

class Mesh {
public:
    std::string name;  // the description it was built from, for messages
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    // Triangles; each is wound so that cross(b - a, c - a) points out of the front face.
    std::vector<std::uint32_t> indices;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    Vec3 boundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    Vec3 boundsExtents() const { return (boundsMax - boundsMin) * 0.5f; }

    // Appends a vertex and returns its index.
    std::uint32_t AddVertex(const Vec3& p, const Vec3& n, const Vec2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles a-b-c, a-c-d of a quad given in front-face order.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void Append(const Mesh& other);
    void RecalculateBounds();
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace zelvo::engine
