#pragma once
// Triangles of one mesh at one scale, ready for Bullet: the vertex and index arrays, a
// bounding-volume tree built once and shared by every collider that uses this mesh, and
// the mesh's own internal-edge information (btInternalEdgeUtility).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;
class btConvexHullShape;
struct btTriangleInfoMap;

namespace zelvo::engine {

struct MeshShapeData {
    static constexpr float kMeshMargin = 0.005f;

    // `vertices` are already scaled; `indices` hold three entries per triangle, each less
    // than the vertex count (the caller checks).
    MeshShapeData(std::vector<Vec3> vertices, const std::vector<std::uint32_t>& indices);
    ~MeshShapeData();
    MeshShapeData(const MeshShapeData&) = delete;
    MeshShapeData& operator=(const MeshShapeData&) = delete;

    // A triangle-mesh shape over these triangles, sharing the tree, with the mesh's own
    // edge information until the world stitches it to its neighbours.
    std::unique_ptr<btBvhTriangleMeshShape> NewInstanceShape() const;
    // The convex hull of the vertices (dynamic bodies, triggers, `convex` meshes).
    std::unique_ptr<btConvexHullShape> NewHullShape() const;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    Vec3 Vertex(int triangle, int corner) const;

    std::vector<float> positions;  // x, y, z per vertex
    std::vector<int> indices;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> prototype;  // owns the shared tree
    std::unique_ptr<btTriangleInfoMap> ownEdges;
};

}  // namespace zelvo::engine
