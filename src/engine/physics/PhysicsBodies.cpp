// Body building: a body's colliders become one Bullet body (a single shape or a compound
// about the centre of mass); a collider without a body becomes its own static or trigger
// object; static mesh pieces get their seams stitched.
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
#include "engine/physics/PrebuiltShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SeamPlan.h"
#include "engine/physics/SeamStitcher.h"

namespace zelvo::engine {

namespace {

// Brings Bullet's world in line with the engine's colliders and bodies whenever something has been
// marked as changed. BuildPending drives it: attachments are settled, bodies rebuilt, then the
// separate objects of static colliders and triggers, and seams come last. Bodies go first because
// an attached trigger takes its pose from its body's Bullet object. The proxies own the shapes,
// objects and records that Bullet points to, so an object leaves the world before its shape is
// replaced. They also keep the values last built with, and later passes compare against these to
// skip unchanged work.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The upcast gives null for plain collision objects, so static colliders and triggers
        // found in the box are passed over.
        if (auto* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject())
            rb->activate(true);
        return true;
    }
};

}  // namespace

// ---------------------------------------------------------------- building

bool PhysicsWorld::IsStaticMeshPiece(const ColliderProxy& p) const {
    // This describes the object as last built, not the collider's present settings: record.trigger
    // is a copy taken at build time. A piece just switched to a trigger therefore still counts
    // until it is rebuilt, which lets BuildOwnObject find its old neighbours.
    return p.mode == ColliderProxy::Mode::Static && p.mesh && p.object && p.inWorld &&
           !p.record.trigger;
}

// Boxes are compared with a margin of 0.001 on each axis, so pieces that only touch still count as
// neighbours. A box ending at x = 10 matches one starting at 10.0005 but not one starting at
// 10.002. The piece itself is skipped, and BuildOwnObject marks it separately.
void PhysicsWorld::MarkSeamNeighbours(const ColliderProxy& p) {
    constexpr float tol = 1e-3f;
    for (Collider* c : colliders_) {
        ColliderProxy& q = *c->proxy_;
        if (&q == &p || !IsStaticMeshPiece(q)) continue;
        if (q.aabbMin.x <= p.aabbMax.x + tol && p.aabbMin.x <= q.aabbMax.x + tol &&
            q.aabbMin.y <= p.aabbMax.y + tol && p.aabbMin.y <= q.aabbMax.y + tol &&
            q.aabbMin.z <= p.aabbMax.z + tol && p.aabbMin.z <= q.aabbMax.z + tol) {
            q.seamDirty = true;
            seamsDirty_ = true;
        }
    }
}

bool PhysicsWorld::BuildColliderShape(Collider* c, bool meshAllowed,
                                      std::unique_ptr<PrebuiltShape>* early) {
    ColliderProxy& p = *c->proxy_;
    Collider::ShapeRequest request;
    request.scale = glm::abs(c->transform()->lossyScale());
    request.triangleMesh = meshAllowed && !c->isTrigger;
    Collider::ShapeResult r;
    bool taken = false;
    std::unique_ptr<SeamPlan> plan;
    // A shape built ahead (Prebuild) is what BuildShape would give while the collider's
    // fields, its scale and the kind of shape asked for are the same.
    if (std::unique_ptr<PrebuiltShape> ready = std::move(p.prebuilt)) {
        if (ready->triangleMesh == request.triangleMesh && SameBits(ready->scale, request.scale) &&
            !c->ShapeOutdated()) {
            r.shape = std::move(ready->shape);
            r.mesh = std::move(ready->mesh);
            r.volume = ready->volume;
            r.innerRadius = ready->innerRadius;
            plan = std::move(ready->seamPlan);
            ++prebuildCounts_.used;
            taken = true;
            // Its inert object goes to the caller, or out of the world with `ready`.
            if (early && ready->object) *early = std::move(ready);
        } else {
            ++prebuildCounts_.discarded;
        }
    }
    if (!taken) r = c->BuildShape(*this, request);
    p.seamEdges.reset();
    p.coveredFaces.clear();
    p.instanceMesh.reset();
    p.seamPlan = std::move(plan);
    p.shape = std::move(r.shape);
    p.mesh = std::move(r.mesh);
    p.volume = r.volume;
    p.innerRadius = r.innerRadius;
    p.builtScale = request.scale;
    p.builtMeshAllowed = meshAllowed;
    p.builtTrigger = c->isTrigger;
    p.shapeDirty = false;
    return p.shape != nullptr;
}

// The btRigidBody itself is kept, so a dynamic body that is only refitted carries its velocity
// through the rebuild.
void PhysicsWorld::RemoveBodyFromWorld(BodyProxy& p) {
    if (p.rb && p.inWorld) world_->removeRigidBody(p.rb.get());
    p.inWorld = false;
}

// The world holds a bare pointer to the object, so it must be removed there before the reset
// destroys it. Calling this without an object is harmless and just clears the flag.
void PhysicsWorld::RemoveOwnObject(ColliderProxy& p) {
    if (p.object) {
        if (p.inWorld) world_->removeCollisionObject(p.object.get());
        p.object.reset();
    }
    p.inWorld = false;
}

// A body's colliders, gathered afresh on every rebuild: the triggers ride along, the solids
// (in registration order) get fresh shapes and their poses relative to the body.
PhysicsWorld::BodyParts PhysicsWorld::GatherBodyColliders(Rigidbody* b) {
    BodyProxy& bp = *b->proxy_;
    const bool kinematic = b->kinematic_;
    Transform* bt = b->transform();
    const Vec3 bodyPos = bt->position();
    // Only the rotation is undone, not the scale: relative positions stay in world units, because
    // a Bullet body's pose has no scale.
    const Quat toBody = glm::inverse(bt->rotation());
    const Vec3 bodyScale = bt->lossyScale();

    std::vector<Collider*> solids;
    bp.triggers.clear();
    for (Collider* c : colliders_) {
        if (c->proxy_->body != b) continue;
        (c->isTrigger ? bp.triggers : solids).push_back(c);
    }
    // Compound child i is made from solids[i], so sorting by serial keeps the child order
    // independent of the order in colliders_.
    std::sort(solids.begin(), solids.end(),
              [](Collider* x, Collider* y) { return x->proxy_->serial < y->proxy_->serial; });
    bp.solids.clear();
    BodyParts parts;
    Vec3 weighted(0.0f);
    float inner = std::numeric_limits<float>::max();
    for (Collider* c : solids) {
        ColliderProxy& cp = *c->proxy_;
        // A collider that stood alone until now still has a static object, which would otherwise
        // stay in the world beside the body.
        RemoveOwnObject(cp);
        // Triangle meshes are allowed for kinematic bodies only, so a change of the kinematic flag
        // forces a new shape even if the collider itself is unchanged. The scale is compared
        // exactly.
        if (cp.shapeDirty || !cp.shape || cp.builtMeshAllowed != kinematic ||
            cp.builtScale != glm::abs(c->transform()->lossyScale()))
            BuildColliderShape(c, kinematic);
        cp.mode = ColliderProxy::Mode::BodyChild;
        cp.objectDirty = false;
        cp.builtLayer = c->gameObject()->layer;
        cp.builtMaterial = c->material;
        cp.watch.Capture(c->transform());
        // A collider without a shape stays out of bp.solids, so it adds no volume and gets no
        // compound child.
        if (!cp.shape) continue;
        // On the body's own GameObject the offset needs no trip through world space, and the
        // rotation is exactly identity. A local centre of (0, 0.5, 0) under a scale of 2 gives (0,
        // 1, 0).
        if (c->gameObject() == b->gameObject()) {
            cp.relPosition = c->LocalCenter() * bodyScale;
            cp.relRotation = math::kIdentity;
        } else {
            const Transform* ct = c->transform();
            cp.relPosition = toBody * (ct->TransformPoint(c->LocalCenter()) - bodyPos);
            cp.relRotation = glm::normalize(toBody * ct->rotation());
        }
        // The floor keeps the total above zero, so flat shapes with no volume do not cause a
        // division by zero. BuildBodyShape uses the same floor, which makes its mass shares add up
        // to one. Volumes 3 at x = 0 and 1 at x = 4 put the centre at x = 1.
        const float vol = std::max(cp.volume, 1e-9f);
        parts.totalVolume += vol;
        weighted += cp.relPosition * vol;
        inner = std::min(inner, cp.innerRadius);
        bp.solids.push_back(c);
    }
    // Without solids, inner still holds the largest float; storing zero instead turns sweeping off
    // in SyncBodyFields.
    bp.innerRadius = bp.solids.empty() ? 0.0f : inner;
    parts.centre = parts.totalVolume > 0.0f ? weighted / parts.totalVolume : Vec3(0.0f);
    return parts;
}

// The body's one shape: a lone collider at the centre of mass is used as it is, no collider
// gives an empty shape, and anything else a compound about the principal axes (dynamic
// bodies) or about `com`. Sets the centre-of-mass frame and the inertia of a unit mass.
btCollisionShape* PhysicsWorld::BuildBodyShape(Rigidbody* b, const BodyParts& parts,
                                               const Vec3& com, Vec3& unitInertia) {
    BodyProxy& bp = *b->proxy_;
    const bool kinematic = b->kinematic_;
    btCollisionShape* shape = nullptr;
    btVector3 inertia(0.1f, 0.1f, 0.1f);
    // The Bullet body may still point at this compound. That holds only because RebuildBody has
    // already taken it out of the world and AddBodyToWorld sets the new shape before adding it
    // again.
    bp.compound.reset();
    bp.record = ObjectRecord{};
    // The volume centre of a lone collider is its own position, so an unrotated one normally
    // passes here unless a custom centre lies elsewhere.
    if (bp.solids.size() == 1 && NearlyIdentity(bp.solids[0]->proxy_->relRotation) &&
        glm::length(bp.solids[0]->proxy_->relPosition - com) < 1e-6f) {
        ColliderProxy& cp = *bp.solids[0]->proxy_;
        shape = cp.shape.get();
        bp.com = Pose(cp.relPosition, math::kIdentity);
        cp.localToCom = btTransform::getIdentity();
        // The inertia is taken for a mass of 1, and AddBodyToWorld multiplies it by the real mass.
        if (!kinematic) shape->calculateLocalInertia(1.0f, inertia);
        bp.record.collider = bp.solids[0];
    } else if (bp.solids.empty()) {
        // The empty shape is made once and reused by later rebuilds. The inertia keeps its default
        // of 0.1 per axis, so the body can still turn.
        if (!bp.empty) bp.empty = std::make_unique<btEmptyShape>();
        shape = bp.empty.get();
        bp.com = Pose(com, math::kIdentity);
    } else {
        bp.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bp.solids.size()));
        std::vector<btScalar> masses;
        for (Collider* c : bp.solids) {
            ColliderProxy& cp = *c->proxy_;
            bp.compound->addChildShape(Pose(cp.relPosition, cp.relRotation), cp.shape.get());
            // Each child's share of the unit mass follows its volume: volumes 3 and 1 give 0.75
            // and 0.25.
            masses.push_back(std::max(cp.volume, 1e-9f) / parts.totalVolume);
        }
        btTransform principal = Pose(com, math::kIdentity);
        if (!kinematic) {
            // Bullet overwrites principal with the centre and axes it works out from the masses,
            // so a custom centre has to be put back afterwards. Only the origin changes then; the
            // axes and the inertia stay as computed.
            bp.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
            if (b->customCenterOfMass_) principal.setOrigin(Bt(com));
        }
        // Bullet takes the shape's origin as the centre of mass, so the children are moved from
        // the body's frame into the principal one.
        const btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < bp.compound->getNumChildShapes(); ++i) {
            const btTransform child = toPrincipal * bp.compound->getChildTransform(i);
            // Passing false skips the bounds update for each child; one recalculation after the
            // loop covers them all.
            bp.compound->updateChildTransform(i, child, false);
            bp.solids[static_cast<std::size_t>(i)]->proxy_->localToCom = child;
        }
        bp.compound->recalculateLocalAabb();
        bp.com = principal;
        shape = bp.compound.get();
        // This points at the live list rather than a copy, so the record's child order matches the
        // compound's.
        bp.record.children = &bp.solids;
    }
    bp.comInverse = bp.com.inverse();
    bp.comIsIdentity =
        bp.com.getOrigin().isZero() && bp.com.getRotation() == btQuaternion::getIdentity();
    unitInertia = V(inertia);
    return shape;
}

// Makes (or refits) the Bullet body on `shape` at the body's pose and puts it in the world;
// the fields are synced afresh and a torque impulse given before it existed is applied.
void PhysicsWorld::AddBodyToWorld(Rigidbody* b, btCollisionShape* shape, const Vec3& unitInertia) {
    BodyProxy& bp = *b->proxy_;
    const bool kinematic = b->kinematic_;
    Transform* bt = b->transform();
    bp.record.body = b;
    bp.record.dynamic = !kinematic;
    bp.record.layer = b->gameObject()->layer;
    bp.record.maxLinearSpeed = b->maxLinearVelocity;
    bp.record.maxAngularSpeed = b->maxAngularVelocity;

    const float mass = kinematic ? 0.0f : std::max(b->mass, 1e-7f);
    const btVector3 inertia = kinematic ? btVector3(0, 0, 0) : Bt(unitInertia) * mass;
    const bool fresh = !bp.rb;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        bp.rb = std::make_unique<btRigidBody>(info);
    } else {
        bp.rb->setCollisionShape(shape);
        bp.rb->setMassProps(mass, inertia);
    }
    btRigidBody& rb = *bp.rb;
    rb.setUserPointer(&bp.record);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // A dormant body (DormantBody) is built asleep.
    rb.forceActivationState(!kinematic   ? ACTIVE_TAG
                            : bp.dormant ? ISLAND_SLEEPING
                                         : DISABLE_DEACTIVATION);
    rb.setDeactivationTime(0.0f);
    rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
    rb.setCenterOfMassTransform(Pose(bt->position(), bt->rotation()) * bp.com);
    rb.setInterpolationWorldTransform(rb.getWorldTransform());  // no made-up kinematic motion
    rb.updateInertiaTensor();
    if (!bp.solids.empty()) {
        const Collider* first = bp.solids.front();
        ApplyMaterial(rb, first->material, first->IsRound());
    }
    if (kinematic) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else if (fresh) {
        rb.setLinearVelocity(Bt(b->velocity_));
        rb.setAngularVelocity(Bt(b->angularVelocity_));
    }
    bp.builtKinematic = kinematic;
    bp.builtMass = b->mass;
    bp.builtDrag = -1.0f;
    bp.builtAngularDrag = -1.0f;
    bp.builtConstraints = static_cast<RigidbodyConstraints>(-1);
    bp.builtDetection = static_cast<CollisionDetectionMode>(-1);
    bp.builtUseGravity = !b->useGravity;
    world_->addRigidBody(&rb);
    bp.inWorld = true;
    bp.rebuild = false;
    SyncBodyFields(b, lastDt_);
    if (!kinematic && b->pendingTorqueImpulse_ != Vec3(0.0f)) {
        rb.applyTorqueImpulse(Bt(b->pendingTorqueImpulse_));
    }
    b->pendingTorqueImpulse_ = Vec3(0.0f);
    bp.watch.Capture(bt);
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    RemoveBodyFromWorld(*b->proxy_);
    const BodyParts parts = GatherBodyColliders(b);
    const Vec3 com = b->customCenterOfMass_ ? b->customCenter_ : parts.centre;
    Vec3 unitInertia(0.1f);
    btCollisionShape* shape = BuildBodyShape(b, parts, com, unitInertia);
    AddBodyToWorld(b, shape, unitInertia);
    // The body's triggers follow its new centre-of-mass frame.
    for (Collider* c : colliders_) {
        if (c->proxy_->body == b && c->isTrigger) {
            c->proxy_->poseDirty = true;
            ToCheck(c);
        }
    }
}

// Sends Bullet only what differs from the built values, so repeated calls with unchanged fields
// cost little. The Bullet body must already exist. Kinematic bodies take just the speed limits.
void PhysicsWorld::SyncBodyFields(Rigidbody* b, float dt) {
    BodyProxy& bp = *b->proxy_;
    btRigidBody& rb = *bp.rb;
    const bool kinematic = b->kinematic_;
    bp.record.maxLinearSpeed = std::max(0.0f, b->maxLinearVelocity);
    bp.record.maxAngularSpeed = std::max(0.0f, b->maxAngularVelocity);
    if (kinematic) return;
    if (b->mass != bp.builtMass) {
        const float oldMass = std::max(bp.builtMass, 1e-7f);
        const float mass = std::max(b->mass, 1e-7f);
        // Bullet stores the inverse inertia, so it is inverted back and scaled by the mass ratio:
        // inertia 2 at mass 5 becomes 4 at mass 10. A zero entry means no rotation about that axis
        // and stays zero.
        const btVector3 inv = rb.getInvInertiaDiagLocal();
        btVector3 inertia(inv.x() != 0 ? 1 / inv.x() : 0, inv.y() != 0 ? 1 / inv.y() : 0,
                          inv.z() != 0 ? 1 / inv.z() : 0);
        rb.setMassProps(mass, inertia * (mass / oldMass));
        rb.updateInertiaTensor();
        bp.builtMass = b->mass;
        bp.builtUseGravity = !b->useGravity;  // gravity force scales with the mass
    }
    if (b->constraints != bp.builtConstraints) {
        const auto c = b->constraints;
        using RC = RigidbodyConstraints;
        rb.setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1,
                                     HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                                     HasFlag(c, RC::FreezePositionZ) ? 0 : 1));
        rb.setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1,
                                      HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                                      HasFlag(c, RC::FreezeRotationZ) ? 0 : 1));
        // The factors only hold back later forces and impulses, so speed the body already has
        // along a newly frozen axis must be removed here.
        rb.setLinearVelocity(Bt(b->MaskLinear(V(rb.getLinearVelocity()))));
        rb.setAngularVelocity(Bt(b->MaskAngular(V(rb.getAngularVelocity()))));
        bp.builtConstraints = c;
    }
    const Vec3 g = b->useGravity ? gravity_ : Vec3(0.0f);
    if (b->useGravity != bp.builtUseGravity || g != bp.builtGravity) {
        rb.setGravity(Bt(g));
        bp.builtUseGravity = b->useGravity;
        bp.builtGravity = g;
    }
    // The damping value depends on the step length, so a changed dt also counts. With drag 1 and a
    // step of 0.02 the velocity is multiplied by 1 / 1.02 each step.
    if (b->drag != bp.builtDrag || b->angularDrag != bp.builtAngularDrag || dt != bp.builtDt) {
        rb.setDamping(DampingFor(b->drag, dt), DampingFor(b->angularDrag, dt));
        bp.builtDrag = b->drag;
        bp.builtAngularDrag = b->angularDrag;
        bp.builtDt = dt;
    }
    if (b->collisionDetectionMode != bp.builtDetection) {
        // Modes other than Discrete are treated alike. An inner radius of 0.5 gives a threshold of
        // 0.25 and a sphere of 0.45, while a threshold of zero switches the sweep off.
        const bool continuous =
            b->collisionDetectionMode != CollisionDetectionMode::Discrete && bp.innerRadius > 0.0f;
        // Sweep once the body moves more than half its inner radius in a step, with a
        // sphere a little smaller than the body so resting contacts do not stop it.
        rb.setCcdMotionThreshold(continuous ? 0.5f * bp.innerRadius : 0.0f);
        rb.setCcdSweptSphereRadius(continuous ? 0.9f * bp.innerRadius : 0.0f);
        bp.builtDetection = b->collisionDetectionMode;
    }
}

void PhysicsWorld::BuildOwnObject(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    if (IsStaticMeshPiece(p)) MarkSeamNeighbours(p);
    RemoveOwnObject(p);
    const bool meshAllowed = !p.body && !c->isTrigger;
    std::unique_ptr<PrebuiltShape> early;
    if (p.shapeDirty || !p.shape || p.builtMeshAllowed != meshAllowed ||
        p.builtTrigger != c->isTrigger)
        BuildColliderShape(c, meshAllowed, &early);
    p.mode = p.body ? ColliderProxy::Mode::AttachedTrigger : ColliderProxy::Mode::Static;
    p.objectDirty = false;
    p.builtLayer = c->gameObject()->layer;
    p.builtMaterial = c->material;
    p.watch.Capture(c->transform());
    if (!p.shape) return;
    // The object made with the prebuilt shape is taken while it is where this one would be;
    // else it leaves the world (with `early`) and a new one is made.
    btTransform pose = btTransform::getIdentity();
    if (!p.body) {
        const Transform* t = c->transform();
        pose = Pose(t->TransformPoint(c->LocalCenter()), t->rotation());
    }
    const bool adopt = early && !p.body && early->object->getCollisionShape() == p.shape.get() &&
                       early->pose == pose;
    p.object = adopt ? std::move(early->object) : std::make_unique<btCollisionObject>();
    early.reset();
    btCollisionObject& o = *p.object;
    o.setCollisionShape(p.shape.get());
    p.record = ObjectRecord{};
    p.record.collider = c;
    p.record.body = p.body;
    p.record.trigger = c->isTrigger;
    p.record.layer = c->gameObject()->layer;
    p.record.coveredFaces = &p.coveredFaces;
    o.setUserPointer(&p.record);
    int flags =
        btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    ApplyMaterial(o, c->material, c->IsRound());
    if (p.body) {
        UpdateAttachedTriggerPose(c, true);
        o.forceActivationState(p.body->proxy_->dormant ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    } else {
        o.setWorldTransform(pose);
        // Static objects sleep: their bounds are refreshed only when they move.
        o.forceActivationState(ISLAND_SLEEPING);
    }
    if (adopt)
        SwitchOn(o);
    else
        world_->addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter);
    if (p.body) world_->ListAwakeStatic(&o);  // it moves with its body
    p.inWorld = true;
    p.poseDirty = false;
    if (!p.body) {
        btVector3 mn;
        btVector3 mx;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
        p.aabbMin = V(mn);
        p.aabbMax = V(mx);
        if (IsStaticMeshPiece(p)) {
            p.seamDirty = true;
            seamsDirty_ = true;
            MarkSeamNeighbours(p);
        }
        // Switching on woke them already.
        if (!adopt) WakeBodiesNear(&o);
    }
}

// What adding an object to the world does with its broadphase proxy, for an inert one: pairs
// with every proxy whose box (the tree's, grown for moving ones) touches its box, the world's
// pair filter deciding as for a new proxy, and the sleeping bodies there woken. A static
// object pairs only with what belongs to a body (the bodies and the triggers riding them),
// so only those are offered, from the world's list instead of a search of the tree.
void PhysicsWorld::SwitchOn(btCollisionObject& o) {
    auto* h = static_cast<btDbvtProxy*>(o.getBroadphaseHandle());
    h->m_collisionFilterGroup = btBroadphaseProxy::StaticFilter;
    h->m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    // A new proxy's number: pairs put the lower first, as they would with the object added now.
    h->m_uniqueId = ++broadphase_->m_gid;
    const btDbvtVolume box = btDbvtVolume::FromMM(h->m_aabbMin, h->m_aabbMax);
    btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
    const auto offer = [&](btCollisionObject* other) {
        auto* q = static_cast<btDbvtProxy*>(other->getBroadphaseHandle());
        if (!q || q == h || !Intersect(q->leaf->volume, box)) return false;
        pairs->addOverlappingPair(h, q);
        ++broadphase_->m_newpairs;
        return true;
    };
    for (Rigidbody* b : bodies_) {
        BodyProxy& bp = *b->proxy_;
        if (bp.rb && bp.inWorld && offer(bp.rb.get()) && !bp.rb->isStaticOrKinematicObject())
            bp.rb->activate(true);
        for (Collider* t : bp.triggers) {
            ColliderProxy& tp = *t->proxy_;
            if (tp.object && tp.inWorld) offer(tp.object.get());
        }
    }
}

void PhysicsWorld::UpdateAttachedTriggerPose(Collider* c, bool relativeMoved) {
    ColliderProxy& p = *c->proxy_;
    Rigidbody* b = p.body;
    if (!p.object || !b || !b->proxy_->rb) return;
    BodyProxy& bp = *b->proxy_;
    const btTransform objectPose = bp.ObjectPose(bp.rb->getWorldTransform());
    // The relative pose comes from the transforms, which nothing wrote unless the collider
    // was found moved (its transform or an ancestor's, the body's included): the same
    // inputs would give the same values again.
    if (relativeMoved) {
        const Transform* ct = c->transform();
        if (c->gameObject() == b->gameObject()) {
            p.relPosition = c->LocalCenter() * b->transform()->lossyScale();
            p.relRotation = math::kIdentity;
        } else {
            const Quat toBody = glm::inverse(b->transform()->rotation());
            p.relPosition =
                toBody * (ct->TransformPoint(c->LocalCenter()) - b->transform()->position());
            p.relRotation = glm::normalize(toBody * ct->rotation());
        }
    }
    p.object->setWorldTransform(objectPose * Pose(p.relPosition, p.relRotation));
}

// The test uses bounding boxes, so bodies that are close without touching may be woken too.
void PhysicsWorld::WakeBodiesNear(const btCollisionObject* o) {
    btVector3 mn;
    btVector3 mx;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    WakeCallback cb;
    broadphase_->aabbTest(mn, mx, cb);
}

void PhysicsWorld::BuildPending() {
    if (!pending_) return;
    // Cleared before the work starts, so a request made during the build survives for the next
    // call.
    pending_ = false;
    if (attachDirty_) ResolveAllAttachments();
    for (Collider* c : colliders_) {
        if (c->proxy_->attachDirty) ResolveAttachment(c);
    }
    for (Rigidbody* b : bodies_) {
        if (b->proxy_->rebuild) RebuildBody(b);
    }
    for (Collider* c : colliders_) {
        ColliderProxy& p = *c->proxy_;
        // Solid colliders of a body were handled by RebuildBody and have no object of their own.
        if (p.body && !c->isTrigger) continue;
        const auto want =
            p.body ? ColliderProxy::Mode::AttachedTrigger : ColliderProxy::Mode::Static;
        if (p.mode != want || p.objectDirty || p.shapeDirty) BuildOwnObject(c);
    }
    // Bodies whose collider set changed while building the own objects.
    for (Rigidbody* b : bodies_) {
        if (b->proxy_->rebuild) RebuildBody(b);
    }
    if (seamsDirty_) StitchSeams();
}

void PhysicsWorld::StitchSeams() {
    const auto replaced = [this](ColliderProxy& p) {
        btCollisionObject& o = *p.object;
        o.setCollisionShape(p.shape.get());
        world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            o.getBroadphaseHandle(), dispatcher_.get());
        world_->updateSingleAabb(&o);
    };
    seamPieces_.clear();
    movingScratch_.clear();
    for (Collider* c : colliders_) {
        ColliderProxy& p = *c->proxy_;
        if (IsStaticMeshPiece(p)) (p.moving ? movingScratch_ : seamPieces_).push_back(&p);
    }
    SeamStitcher::Stitch(movingScratch_, false, replaced);
    if (!smoothSeams_) {
        SeamStitcher::Stitch(seamPieces_, false, replaced);
        seamsDirty_ = false;
        return;
    }
    // The pieces to stitch, nearest a body first; what the budget leaves waits a step.
    dirtyScratch_.clear();
    int triangles = 0;
    for (ColliderProxy* p : seamPieces_) {
        if (!p->seamDirty) continue;
        dirtyScratch_.push_back(p);
        triangles += p->mesh->triangleCount();
    }
    if (triangles > kStitchTrianglesPerStep && !bodies_.empty()) {
        // Each piece's distance once (the bodies' positions read once), then ordered by it,
        // ties in list order.
        bodyScratch_.clear();
        for (const Rigidbody* b : bodies_) bodyScratch_.push_back(b->transform()->position());
        orderScratch_.clear();
        for (std::size_t i = 0; i < dirtyScratch_.size(); ++i) {
            const ColliderProxy* p = dirtyScratch_[i];
            float best = std::numeric_limits<float>::max();
            for (const Vec3& at : bodyScratch_) {
                const Vec3 d = glm::max(glm::max(p->aabbMin - at, at - p->aabbMax), Vec3(0.0f));
                best = std::min(best, glm::dot(d, d));
            }
            orderScratch_.emplace_back(best, i);
        }
        std::sort(orderScratch_.begin(), orderScratch_.end());
        sortedScratch_.clear();
        for (const auto& [distance, i] : orderScratch_) sortedScratch_.push_back(dirtyScratch_[i]);
        dirtyScratch_.swap(sortedScratch_);
    }
    SeamStitcher::PlanCounts plans;
    seamsDirty_ = SeamStitcher::StitchInOrder(seamPieces_, dirtyScratch_, kStitchTrianglesPerStep,
                                              replaced, &plans) > 0;
    prebuildCounts_.plansUsed += plans.used;
    prebuildCounts_.plansMissed += plans.missed;
}

PhysicsWorld::SeamSnapshot PhysicsWorld::SeamSnapshotOf(const Collider& c) const {
    SeamSnapshot out;
    if (!c.proxy_ || c.proxy_->world != this || !IsStaticMeshPiece(*c.proxy_)) return out;
    const ColliderProxy& p = *c.proxy_;
    const MeshShapeData& used = p.instanceMesh ? *p.instanceMesh : *p.mesh;
    out.corners = used.positions;
    const auto* shape = static_cast<const btBvhTriangleMeshShape*>(p.shape.get());
    const btTriangleInfoMap* map = shape->getTriangleInfoMap();
    for (int t = 0; t < used.triangleCount(); ++t) {
        const btTriangleInfo* info = map ? map->find(btHashInt(t)) : nullptr;
        out.edgeAngles.push_back(info ? info->m_edgeV0V1Angle : -1.0f);
        out.edgeAngles.push_back(info ? info->m_edgeV1V2Angle : -1.0f);
        out.edgeAngles.push_back(info ? info->m_edgeV2V0Angle : -1.0f);
        out.edgeFlags.push_back(info ? info->m_flags : -1);
    }
    out.coveredFaces.assign(p.coveredFaces.begin(), p.coveredFaces.end());
    std::sort(out.coveredFaces.begin(), out.coveredFaces.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Changing the setting affects each static piece already built, so all are marked. The stitching
// itself waits for BuildPending, which would return at once without pending_.
void PhysicsWorld::SetSmoothSeams(bool value) {
    if (value == smoothSeams_) return;
    smoothSeams_ = value;
    for (Collider* c : colliders_) {
        if (IsStaticMeshPiece(*c->proxy_)) c->proxy_->seamDirty = true;
    }
    seamsDirty_ = true;
    pending_ = true;
}

}  // namespace zelvo::engine
