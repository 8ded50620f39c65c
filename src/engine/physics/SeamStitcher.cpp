#include "engine/physics/SeamStitcher.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <algorithm>
#include <array>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <map>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MeshShapeData.h"

namespace zelvo::engine {

namespace {

constexpr float kShareDistance = 1e-3f;

using TriangleKey = std::array<long long, 9>;

TriangleKey KeyOf(const btVector3& a, const btVector3& b, const btVector3& c) {
    std::array<std::array<long long, 3>, 3> v;
    const btVector3* p[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k)
            v[i][k] = std::llround(static_cast<double>((*p[i])[k]) / kShareDistance);
    }
    std::sort(v.begin(), v.end());
    TriangleKey key;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) key[i * 3 + k] = v[i][k];
    }
    return key;
}

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

bool Overlaps(const Vec3& amin, const Vec3& amax, const Vec3& bmin, const Vec3& bmax, float tol) {
    return amin.x <= bmax.x + tol && bmin.x <= amax.x + tol && amin.y <= bmax.y + tol &&
           bmin.y <= amax.y + tol && amin.z <= bmax.z + tol && bmin.z <= amax.z + tol;
}

void StitchOne(ColliderProxy& piece, const std::vector<ColliderProxy*>& pieces) {
    auto* shape = static_cast<btBvhTriangleMeshShape*>(piece.shape.get());
    const MeshShapeData& mesh = *piece.mesh;
    const btTransform& world = piece.object->getWorldTransform();
    const btTransform toLocal = world.inverse();

    std::vector<float> positions = mesh.positions;
    std::vector<int> indices = mesh.indices;
    const int ownTriangles = mesh.triangleCount();

    std::map<TriangleKey, int> ownKeys;
    for (int t = 0; t < ownTriangles; ++t)
        ownKeys.emplace(KeyOf(Bt(mesh.Vertex(t, 0)), Bt(mesh.Vertex(t, 1)), Bt(mesh.Vertex(t, 2))),
                        t);
    const Vec3 lo = mesh.boundsMin - Vec3(kShareDistance);
    const Vec3 hi = mesh.boundsMax + Vec3(kShareDistance);

    int added = 0;
    for (ColliderProxy* other : pieces) {
        if (other == &piece ||
            !Overlaps(piece.aabbMin, piece.aabbMax, other->aabbMin, other->aabbMax, kShareDistance))
            continue;
        const btTransform toPiece = toLocal * other->object->getWorldTransform();
        const MeshShapeData& om = *other->mesh;
        for (int t = 0; t < om.triangleCount(); ++t) {
            btVector3 v[3];
            Vec3 tmin(1e30f);
            Vec3 tmax(-1e30f);
            for (int k = 0; k < 3; ++k) {
                v[k] = toPiece * Bt(om.Vertex(t, k));
                const Vec3 p(v[k].x(), v[k].y(), v[k].z());
                tmin = glm::min(tmin, p);
                tmax = glm::max(tmax, p);
            }
            if (!Overlaps(tmin, tmax, lo, hi, 0.0f)) continue;
            if (auto it = ownKeys.find(KeyOf(v[0], v[1], v[2])); it != ownKeys.end()) {
                // A face both pieces have: it is inside the joined surface. Collapse ours
                // for the edge computation and leave theirs out.
                const int base = it->second * 3;
                indices[static_cast<std::size_t>(base + 1)] = indices[static_cast<std::size_t>(base)];
                indices[static_cast<std::size_t>(base + 2)] = indices[static_cast<std::size_t>(base)];
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                indices.push_back(static_cast<int>(positions.size() / 3));
                positions.push_back(v[k].x());
                positions.push_back(v[k].y());
                positions.push_back(v[k].z());
            }
            ++added;
        }
    }
    piece.seamDirty = false;
    bool collapsed = false;
    for (int t = 0; t < ownTriangles && !collapsed; ++t)
        collapsed = indices[static_cast<std::size_t>(t * 3 + 1)] == indices[static_cast<std::size_t>(t * 3)];
    if (added == 0 && !collapsed) {
        piece.seamEdges.reset();
        shape->setTriangleInfoMap(mesh.ownEdges.get());
        return;
    }
    btTriangleIndexVertexArray array(static_cast<int>(indices.size() / 3), indices.data(),
                                     static_cast<int>(3 * sizeof(int)),
                                     static_cast<int>(positions.size() / 3), positions.data(),
                                     static_cast<int>(3 * sizeof(float)));
    btBvhTriangleMeshShape joined(&array, true, true);
    auto map = std::make_unique<btTriangleInfoMap>();
    SeamStitcher::Configure(*map);
    btGenerateInternalEdgeInfo(&joined, map.get());
    // Only the entries of our own triangles (part 0, index < ownTriangles) are ever read.
    piece.seamEdges = std::move(map);
    shape->setTriangleInfoMap(piece.seamEdges.get());
}

}  // namespace

void SeamStitcher::Configure(btTriangleInfoMap& map) {
    map.m_equalVertexThreshold = kShareDistance * kShareDistance;
}

void SeamStitcher::Stitch(const std::vector<ColliderProxy*>& pieces, bool joinNeighbours) {
    for (ColliderProxy* p : pieces) {
        if (!p->seamDirty) continue;
        if (joinNeighbours) {
            StitchOne(*p, pieces);
        } else {
            p->seamDirty = false;
            p->seamEdges.reset();
            static_cast<btBvhTriangleMeshShape*>(p->shape.get())
                ->setTriangleInfoMap(p->mesh->ownEdges.get());
        }
    }
}

}  // namespace zelvo::engine
