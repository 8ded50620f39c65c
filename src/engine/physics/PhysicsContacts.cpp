// Contact callbacks: what Bullet reports of a new contact point is corrected and given its
// surface materials here, and the broadphase asks here which pairs may touch.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/ObjectRecord.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace zelvo::engine {
namespace {

// A contact on the edge of a face that a flatter neighbouring surface continues (the side
// of a slab whose top runs on into the next piece) belongs to that surface: the edge is not
// an edge of the course. Bullet's utility leaves such contacts alone when the face meets
// the surface at a right angle.
void CoverEdge(btManifoldPoint& cp, const btCollisionObjectWrapper* other,
               const btCollisionObjectWrapper* mesh, int triangle) {
    const auto* r = static_cast<const ObjectRecord*>(mesh->getCollisionObject()->getUserPointer());
    if (!r || !r->coveredFaces) return;
    const auto it = r->coveredFaces->find(triangle);
    if (it == r->coveredFaces->end()) return;
    const btMatrix3x3& basis = mesh->getWorldTransform().getBasis();
    btVector3 face;
    static_cast<const btTriangleShape*>(mesh->getCollisionShape())->calcNormal(face);
    face = basis * face;
    const btVector3 surface = basis * Bt(it->second);
    const btVector3& n = cp.m_normalWorldOnB;
    if (std::abs(n.dot(face)) > 0.7f || n.dot(surface) <= 0.0f) return;
    cp.m_normalWorldOnB = surface;
    if (other->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const float r0 = static_cast<const btSphereShape*>(other->getCollisionShape())->getRadius();
        cp.m_distance1 =
            (other->getWorldTransform().getOrigin() - cp.m_positionWorldOnB).dot(surface) - r0;
        return;  // the caller places the point under the sphere
    }
    cp.m_positionWorldOnB = cp.m_positionWorldOnA - cp.m_normalWorldOnB * cp.m_distance1;
    cp.m_localPointB =
        mesh->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
}

struct LayerFilter : btOverlapFilterCallback {
    explicit LayerFilter(const PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* r0 = world.RecordOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const auto* r1 = world.RecordOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!r0 || !r1) {
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        }
        return world.ShouldCollide(*r0, *r1);
    }
    const PhysicsWorld& world;
};

}  // namespace

// Bullet's normals of contacts with a triangle mesh are corrected against the mesh's edge
// information (its own inner edges and, for static pieces, edges shared with neighbours);
// the mesh is always the second object of a convex-versus-mesh contact. Then the surface
// materials of the two colliders are combined.
bool ContactAddedCallback(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
                          int index0, const btCollisionObjectWrapper* w1, int part1, int index1) {
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        const int root = w1->getCollisionObject()->getCollisionShape()->getShapeType();
        if (root == TRIANGLE_MESH_SHAPE_PROXYTYPE || root == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            const btVector3 before = cp.m_normalWorldOnB;
            btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
            CoverEdge(cp, w0, w1, index1);
            // The utility turns the normal but leaves the point where the edge touched the
            // sphere, off to the side; a fast-spinning ball then meets a contact point that
            // moves into the surface and is kicked up. A sphere touches a face directly
            // under its centre, so the point goes there.
            if (cp.m_normalWorldOnB != before &&
                w0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
                const auto* sphere = static_cast<const btSphereShape*>(w0->getCollisionShape());
                const btTransform& ta = w0->getWorldTransform();
                cp.m_positionWorldOnA = ta.getOrigin() - cp.m_normalWorldOnB * sphere->getRadius();
                cp.m_positionWorldOnB =
                    cp.m_positionWorldOnA - cp.m_normalWorldOnB * cp.m_distance1;
                cp.m_localPointA =
                    w0->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnA);
                cp.m_localPointB =
                    w1->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
            }
        }
    }
    const auto* r0 = static_cast<const ObjectRecord*>(w0->getCollisionObject()->getUserPointer());
    const auto* r1 = static_cast<const ObjectRecord*>(w1->getCollisionObject()->getUserPointer());
    if (!r0 || !r1) return true;
    const Collider* c0 = r0->ColliderFor(index0);
    const Collider* c1 = r1->ColliderFor(index1);
    if (!c0 || !c1) return true;
    const PhysicMaterial& m0 = c0->material;
    const PhysicMaterial& m1 = c1->material;
    cp.m_combinedFriction =
        std::max(0.0f, PhysicMaterial::Combine(m0.dynamicFriction, m1.dynamicFriction,
                                               m0.frictionCombine, m1.frictionCombine));
    cp.m_combinedRestitution = std::clamp(
        PhysicMaterial::Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine),
        0.0f, 1.0f);
    const auto round = [](const btCollisionObjectWrapper* w) {
        const int t = w->getCollisionShape()->getShapeType();
        return t == SPHERE_SHAPE_PROXYTYPE || t == CAPSULE_SHAPE_PROXYTYPE;
    };
    if (round(w0) || round(w1)) {
        const float rolling =
            std::max(0.0f, PhysicMaterial::Combine(m0.rollingFriction, m1.rollingFriction,
                                                   m0.frictionCombine, m1.frictionCombine));
        cp.m_combinedRollingFriction = rolling;
        cp.m_combinedSpinningFriction = rolling;
    } else {
        cp.m_combinedRollingFriction = 0.0f;
        cp.m_combinedSpinningFriction = 0.0f;
    }
    return true;
}

std::unique_ptr<btOverlapFilterCallback> MakeLayerFilter(const PhysicsWorld& world) {
    return std::make_unique<LayerFilter>(world);
}

}  // namespace zelvo::engine
