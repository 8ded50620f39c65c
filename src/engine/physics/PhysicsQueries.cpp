// Ray casts against the physics world.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MeshShapeData.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SeamStitcher.h"

namespace zelvo::engine {

namespace {

// Turns Bullet's raw hits into RaycastHit records. In nearest mode (all is false) each closer hit
// shortens the ray, so Bullet can skip what lies beyond it. In all mode the ray keeps its full
// length and hits holds one entry per collider.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld& w, const Vec3& o, const Vec3& d, float len, int m, bool t,
                bool a)
        : world(w), origin(o), dir(d), length(len), mask(m), triggers(t), all(a) {
        m_flags = 0;  // both faces of triangles
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectRecord* r =
            world.RecordOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        // An object without a record has no collider to report, so it is dropped before the
        // costlier shape test.
        if (!r) return false;
        if (r->trigger && !triggers) return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& rr,
                             bool normalInWorldSpace) override {
        const ObjectRecord* r = world.RecordOf(rr.m_collisionObject);
        // Returning the unchanged fraction rejects a hit: the ray keeps its length and can still
        // reach what lies behind.
        if (!r) return m_closestHitFraction;  // not one of ours
        int child = -1;
        // For a child of a compound Bullet puts the child's index in m_triangleIndex with a shape
        // part of -1. A mesh hit uses the same field for a triangle, with a part of 0 or more, and
        // must not be read as a child.
        if (r->children && rr.m_localShapeInfo && rr.m_localShapeInfo->m_shapePart < 0)
            child = rr.m_localShapeInfo->m_triangleIndex;
        Collider* c = r->ColliderFor(child);
        // Layers are tested per collider, since the children of one body can lie on different
        // layers. Bit n of the mask admits layer n: mask 8 shifted right by 3 gives 1, so layer 3
        // passes.
        if (!c || !((mask >> c->gameObject()->layer) & 1) || c->ContainsWorldPoint(origin))
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? rr.m_hitNormalLocal
                                         : rr.m_collisionObject->getWorldTransform().getBasis() *
                                               rr.m_hitNormalLocal;
        Vec3 normal = math::Normalized(V(n));
        // Back faces are hit too, so the normal is turned to face against the ray.
        if (glm::dot(normal, dir) > 0.0f) normal = -normal;
        RaycastHit h;
        // dir has unit length, so this is a world distance: fraction 0.25 of a 40 unit ray gives
        // 10.
        h.distance = rr.m_hitFraction * length;
        h.point = origin + dir * h.distance;
        h.normal = normal;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
        if (all) {
            // One collider can be hit several times, as a mesh is by its triangles; only its
            // nearest hit is kept.
            for (RaycastHit& e : hits) {
                if (e.collider == c) {
                    if (h.distance < e.distance) e = h;
                    return m_closestHitFraction;
                }
            }
            hits.push_back(h);
            m_collisionObject = rr.m_collisionObject;
            return m_closestHitFraction;
        }
        if (!found || h.distance < best.distance) {
            best = h;
            found = true;
            m_closestHitFraction = rr.m_hitFraction;
            m_collisionObject = rr.m_collisionObject;
        }
        return m_closestHitFraction;
    }

    const PhysicsWorld& world;
    Vec3 origin;
    Vec3 dir;
    float length;
    int mask;
    bool triggers;
    bool all;
    bool found = false;
    RaycastHit best;
    std::vector<RaycastHit> hits;
};

// Ray lengths are capped so that Bullet's single-precision tests stay accurate.
constexpr float kMaxRayLength = 1e5f;

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           int layerMask, bool hitTriggers, RaycastHit* hit) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
    BuildPending();
    const Vec3 dir = direction / len;
    // An infinite maxDistance is cut here as well, which keeps the ray's end point finite.
    const float length = std::min(maxDistance, kMaxRayLength);
    RayCallback cb(*this, origin, dir, length, layerMask, hitTriggers, false);
    world_->rayTest(Bt(origin), Bt(origin + dir * length), cb);
    // hit may be null, and it is left untouched when nothing was found.
    if (cb.found && hit) *hit = cb.best;
    return cb.found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, int layerMask,
                                                 bool hitTriggers) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return {};
    BuildPending();
    const Vec3 dir = direction / len;
    const float length = std::min(maxDistance, kMaxRayLength);
    RayCallback cb(*this, origin, dir, length, layerMask, hitTriggers, true);
    world_->rayTest(Bt(origin), Bt(origin + dir * length), cb);
    // Hits arrive in the order Bullet visits the objects, not by distance. Equal distances end up
    // in no particular order.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

}  // namespace zelvo::engine
