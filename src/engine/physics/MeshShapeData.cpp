#include "engine/physics/MeshShapeData.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/SeamStitcher.h"

namespace zelvo::engine {

MeshShapeData::MeshShapeData(std::vector<Vec3> vertices,
                             const std::vector<std::uint32_t>& triangleIndices) {
    positions.reserve(vertices.size() * 3);
    if (!vertices.empty()) boundsMin = boundsMax = vertices.front();
    for (const Vec3& v : vertices) {
        positions.push_back(v.x);
        positions.push_back(v.y);
        positions.push_back(v.z);
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
    indices.assign(triangleIndices.begin(), triangleIndices.end());
    array = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount(), indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), positions.data(), static_cast<int>(3 * sizeof(float)));
    prototype = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
    ownEdges = std::make_unique<btTriangleInfoMap>();
    SeamStitcher::Configure(*ownEdges);
    btGenerateInternalEdgeInfo(prototype.get(), ownEdges.get());
}

MeshShapeData::~MeshShapeData() = default;

std::unique_ptr<btBvhTriangleMeshShape> MeshShapeData::NewInstanceShape() const {
    auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, false);
    shape->setOptimizedBvh(prototype->getOptimizedBvh());
    shape->setTriangleInfoMap(ownEdges.get());
    // Bullet tests each triangle against the other shape's box grown by the mesh margin;
    // with none, a ball resting a hair above the surface loses its contact for a step and
    // drops. A few millimetres keep it, at the price of convex shapes resting that high.
    shape->setMargin(kMeshMargin);
    return shape;
}

std::unique_ptr<btConvexHullShape> MeshShapeData::NewHullShape() const {
    auto hull = std::make_unique<btConvexHullShape>();
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3)
        hull->addPoint(btVector3(positions[i], positions[i + 1], positions[i + 2]), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The margin of a hull lies outside it: keep it thin so the hull stays true to size.
    hull->setMargin(0.01f);
    return hull;
}

Vec3 MeshShapeData::Vertex(int triangle, int corner) const {
    const int v =
        indices[static_cast<std::size_t>(triangle) * 3 + static_cast<std::size_t>(corner)];
    const std::size_t i = static_cast<std::size_t>(v) * 3;
    return {positions[i], positions[i + 1], positions[i + 2]};
}

}  // namespace zelvo::engine
