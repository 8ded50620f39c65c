#include "engine/physics/PhysicsWorld.h"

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
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SeamStitcher.h"

namespace zelvo::engine {

namespace {

const bool kRegistered =
    ModuleRegistry::Register(300, "physics", [](Engine& engine) -> std::unique_ptr<EngineModule> {
        return std::make_unique<PhysicsWorld>(engine);
    });

// A kinematic body whose Transform jumps further than this in one step is teleported
// rather than moved, so that a respawn does not fling what touches it.
constexpr float kKinematicJump = 1.0f;
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat Q(const btQuaternion& q) { return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z())); }
btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(Bt(q), Bt(p)); }

bool NearlyIdentity(const Quat& q) { return std::abs(std::abs(q.w) - 1.0f) < 1e-6f; }

// Bullet's damping d multiplies the velocity by (1 - d)^dt each step; this d makes that
// factor 1 / (1 + drag * dt) for the step length in use.
float DampingFor(float drag, float dt) {
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
    const double keep = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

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

// Bullet's normals of contacts with a triangle mesh are corrected against the mesh's edge
// information (its own inner edges and, for static pieces, edges shared with neighbours);
// the mesh is always the second object of a convex-versus-mesh contact. Then the surface
// materials of the two colliders are combined.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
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

struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject())
            rb->activate(true);
        return true;
    }
};

void ApplyMaterial(btCollisionObject& o, const PhysicMaterial& m, bool round) {
    o.setFriction(m.dynamicFriction);
    o.setRestitution(m.bounciness);
    o.setRollingFriction(round ? m.rollingFriction : 0.0f);
    o.setSpinningFriction(round ? m.rollingFriction : 0.0f);
}

}  // namespace

ColliderProxy::ColliderProxy() : localToCom(btTransform::getIdentity()) {}
ColliderProxy::~ColliderProxy() = default;
BodyProxy::BodyProxy() : com(btTransform::getIdentity()), comInverse(btTransform::getIdentity()) {}
BodyProxy::~BodyProxy() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<PhysicsWorld>() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& /*engine*/) : contacts_(*this) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<BulletWorld>(*this, dispatcher_.get(), broadphase_.get(),
                                           solver_.get(), configuration_.get());
    filter_ = std::make_unique<LayerFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(Bt(gravity_));
    // Only moving objects need their bounds refreshed; static colliders are refreshed when
    // they are moved.
    world_->setForceUpdateAllAabbs(false);
    gContactAddedCallback = &ContactAdded;
    layerCollides_.fill(~0u);
}

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* b : bodies_) {
        RemoveBodyFromWorld(*b->proxy_);
        b->proxy_.reset();
    }
    bodies_.clear();
    for (Collider* c : colliders_) {
        RemoveOwnObject(*c->proxy_);
        c->proxy_.reset();
    }
    colliders_.clear();
    contacts_.Clear();
}

const ObjectRecord* PhysicsWorld::RecordOf(const btCollisionObject* o) const {
    return o ? static_cast<const ObjectRecord*>(o->getUserPointer()) : nullptr;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (layerCollides_[static_cast<std::size_t>(a)] >> b) & 1u;
}

bool PhysicsWorld::ShouldCollide(const ObjectRecord& a, const ObjectRecord& b) const {
    if (a.body && a.body == b.body) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    // A trigger reports bodies of any kind; solids touch when one of them is dynamic.
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        spdlog::error("Physics.IgnoreLayerCollision: layers {} and {} must be between 0 and 31", a,
                      b);
        return;
    }
    const bool before = LayersCollide(a, b);
    auto set = [&](int x, int y) {
        auto& row = layerCollides_[static_cast<std::size_t>(x)];
        row = ignore ? (row & ~(1u << y)) : (row | (1u << y));
    };
    set(a, b);
    set(b, a);
    if (before == LayersCollide(a, b)) return;
    // Pairs already found were filtered under the old matrix: add the objects again.
    for (Collider* c : colliders_) {
        ColliderProxy& p = *c->proxy_;
        const int layer = c->gameObject()->layer;
        if (layer != a && layer != b) continue;
        if (p.body) {
            p.body->proxy_->rebuild = true;
        }
        p.objectDirty = true;
    }
    for (Rigidbody* body : bodies_) {
        const int layer = body->gameObject()->layer;
        if (layer == a || layer == b) body->proxy_->rebuild = true;
    }
    pending_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

int PhysicsWorld::simulatedObjectCount() const { return world_->getNumCollisionObjects(); }

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider* c) {
    if (c->proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->transform = c->transform();
    p->gameObject = c->gameObject();
    p->serial = nextSerial_++;
    p->index = colliders_.size();
    colliders_.push_back(c);
    c->proxy_ = std::move(p);
    pending_ = true;
}

void PhysicsWorld::Unregister(Collider* c, bool notify) {
    if (!c->proxy_ || c->proxy_->world != this) return;
    ColliderProxy& p = *c->proxy_;
    const std::uint64_t serial = p.serial;
    if (IsStaticMeshPiece(p)) MarkSeamNeighbours(p);
    DetachFromBody(c);
    ForgetTrigger(c);
    RemoveOwnObject(p);
    movingPieces_.erase(std::remove(movingPieces_.begin(), movingPieces_.end(), c),
                        movingPieces_.end());
    const std::size_t i = p.index;
    colliders_[i] = colliders_.back();
    colliders_[i]->proxy_->index = i;
    colliders_.pop_back();
    std::unique_ptr<ColliderProxy> dying = std::move(c->proxy_);
    dying.reset();
    // Last: exits run game code, which should find the world consistent.
    contacts_.RemoveCollider(c, serial, notify);
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b->proxy_) return;
    auto p = std::make_unique<BodyProxy>();
    p->world = this;
    p->serial = nextSerial_++;
    p->index = bodies_.size();
    bodies_.push_back(b);
    b->proxy_ = std::move(p);
    b->kinematic_ = b->isKinematicField;
    attachDirty_ = true;
    pending_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    if (!b->proxy_ || b->proxy_->world != this) return;
    BodyProxy& p = *b->proxy_;
    if (p.rb && !b->kinematic_) {
        b->velocity_ = V(p.rb->getLinearVelocity());
        b->angularVelocity_ = V(p.rb->getAngularVelocity());
    }
    RemoveBodyFromWorld(p);
    for (Collider* c : colliders_) {
        ColliderProxy& cp = *c->proxy_;
        if (cp.body != b) continue;
        RemoveOwnObject(cp);
        cp.body = nullptr;
        cp.mode = ColliderProxy::Mode::None;
        cp.objectDirty = true;
        cp.attachDirty = true;
    }
    const std::size_t i = p.index;
    bodies_[i] = bodies_.back();
    bodies_[i]->proxy_->index = i;
    bodies_.pop_back();
    b->proxy_.reset();
    attachDirty_ = true;
    pending_ = true;
}

void PhysicsWorld::RequestRebuild(Rigidbody* b) {
    if (b->proxy_) b->proxy_->rebuild = true;
    pending_ = true;
}

void PhysicsWorld::WakeBody(Rigidbody* b) {
    if (b->proxy_ && b->proxy_->rb && !b->kinematic_) b->proxy_->rb->activate(true);
}

void PhysicsWorld::ResolveAllAttachments() {
    for (Collider* c : colliders_) ResolveAttachment(c);
    attachDirty_ = false;
}

void PhysicsWorld::ResolveAttachment(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    p.attachDirty = false;
    Rigidbody* found = nullptr;
    for (GameObject* g = c->gameObject(); g && !found; g = g->parentObject()) {
        for (const auto& comp : g->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->proxy_ && rb->proxy_->world == this) {
                found = rb;
                break;
            }
        }
    }
    if (found == p.body) return;
    DetachFromBody(c);
    ForgetTrigger(c);
    RemoveOwnObject(p);
    p.body = found;
    p.mode = ColliderProxy::Mode::None;
    p.objectDirty = true;
    if (found) found->proxy_->rebuild = true;
    pending_ = true;
}

void PhysicsWorld::ForgetTrigger(Collider* c) {
    Rigidbody* b = c->proxy_->body;
    if (!b || !b->proxy_) return;
    auto& list = b->proxy_->triggers;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

void PhysicsWorld::DetachFromBody(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    if (p.mode != ColliderProxy::Mode::BodyChild || !p.body) return;
    BodyProxy& bp = *p.body->proxy_;
    // The body's compound refers to this collider's shape: take the body out until it is
    // rebuilt without it.
    RemoveBodyFromWorld(bp);
    if (bp.rb) {
        if (!bp.empty) bp.empty = std::make_unique<btEmptyShape>();
        bp.rb->setCollisionShape(bp.empty.get());
    }
    bp.compound.reset();
    bp.solids.clear();
    bp.record.children = nullptr;
    bp.record.collider = nullptr;
    bp.rebuild = true;
    p.mode = ColliderProxy::Mode::None;
    pending_ = true;
}

// ---------------------------------------------------------------- building

bool PhysicsWorld::IsStaticMeshPiece(const ColliderProxy& p) const {
    return p.mode == ColliderProxy::Mode::Static && p.mesh && p.object && p.inWorld &&
           !p.record.trigger;
}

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

bool PhysicsWorld::BuildColliderShape(Collider* c, bool meshAllowed) {
    ColliderProxy& p = *c->proxy_;
    Collider::ShapeRequest request;
    request.scale = glm::abs(c->transform()->lossyScale());
    request.triangleMesh = meshAllowed && !c->isTrigger;
    Collider::ShapeResult r = c->BuildShape(*this, request);
    p.seamEdges.reset();
    p.coveredFaces.clear();
    p.instanceMesh.reset();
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

void PhysicsWorld::RemoveBodyFromWorld(BodyProxy& p) {
    if (p.rb && p.inWorld) world_->removeRigidBody(p.rb.get());
    p.inWorld = false;
}

void PhysicsWorld::RemoveOwnObject(ColliderProxy& p) {
    if (p.object) {
        if (p.inWorld) world_->removeCollisionObject(p.object.get());
        p.object.reset();
    }
    p.inWorld = false;
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    BodyProxy& bp = *b->proxy_;
    RemoveBodyFromWorld(bp);
    const bool kinematic = b->kinematic_;
    Transform* bt = b->transform();
    const Vec3 bodyPos = bt->position();
    const Quat bodyRot = bt->rotation();
    const Quat toBody = glm::inverse(bodyRot);
    const Vec3 bodyScale = bt->lossyScale();

    std::vector<Collider*> solids;
    bp.triggers.clear();
    for (Collider* c : colliders_) {
        if (c->proxy_->body != b) continue;
        (c->isTrigger ? bp.triggers : solids).push_back(c);
    }
    std::sort(solids.begin(), solids.end(),
              [](Collider* x, Collider* y) { return x->proxy_->serial < y->proxy_->serial; });
    bp.solids.clear();
    float totalVolume = 0.0f;
    Vec3 weighted(0.0f);
    float inner = std::numeric_limits<float>::max();
    for (Collider* c : solids) {
        ColliderProxy& cp = *c->proxy_;
        RemoveOwnObject(cp);
        if (cp.shapeDirty || !cp.shape || cp.builtMeshAllowed != kinematic ||
            cp.builtScale != glm::abs(c->transform()->lossyScale()))
            BuildColliderShape(c, kinematic);
        cp.mode = ColliderProxy::Mode::BodyChild;
        cp.objectDirty = false;
        cp.builtLayer = c->gameObject()->layer;
        cp.builtMaterial = c->material;
        cp.watch.Capture(c->transform());
        if (!cp.shape) continue;
        if (c->gameObject() == b->gameObject()) {
            cp.relPosition = c->LocalCenter() * bodyScale;
            cp.relRotation = math::kIdentity;
        } else {
            const Transform* ct = c->transform();
            cp.relPosition = toBody * (ct->TransformPoint(c->LocalCenter()) - bodyPos);
            cp.relRotation = glm::normalize(toBody * ct->rotation());
        }
        const float vol = std::max(cp.volume, 1e-9f);
        totalVolume += vol;
        weighted += cp.relPosition * vol;
        inner = std::min(inner, cp.innerRadius);
        bp.solids.push_back(c);
    }
    bp.innerRadius = bp.solids.empty() ? 0.0f : inner;
    const Vec3 centre = totalVolume > 0.0f ? weighted / totalVolume : Vec3(0.0f);
    const Vec3 com = b->customCenterOfMass_ ? b->customCenter_ : centre;

    btCollisionShape* shape = nullptr;
    btVector3 unitInertia(0.1f, 0.1f, 0.1f);
    bp.compound.reset();
    bp.record = ObjectRecord{};
    if (bp.solids.size() == 1 && NearlyIdentity(bp.solids[0]->proxy_->relRotation) &&
        glm::length(bp.solids[0]->proxy_->relPosition - com) < 1e-6f) {
        ColliderProxy& cp = *bp.solids[0]->proxy_;
        shape = cp.shape.get();
        bp.com = Pose(cp.relPosition, math::kIdentity);
        cp.localToCom = btTransform::getIdentity();
        if (!kinematic) shape->calculateLocalInertia(1.0f, unitInertia);
        bp.record.collider = bp.solids[0];
    } else if (bp.solids.empty()) {
        if (!bp.empty) bp.empty = std::make_unique<btEmptyShape>();
        shape = bp.empty.get();
        bp.com = Pose(com, math::kIdentity);
    } else {
        bp.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bp.solids.size()));
        std::vector<btScalar> masses;
        for (Collider* c : bp.solids) {
            ColliderProxy& cp = *c->proxy_;
            bp.compound->addChildShape(Pose(cp.relPosition, cp.relRotation), cp.shape.get());
            masses.push_back(std::max(cp.volume, 1e-9f) / totalVolume);
        }
        btTransform principal = Pose(com, math::kIdentity);
        if (!kinematic) {
            btVector3 inertia;
            bp.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
            unitInertia = inertia;
            if (b->customCenterOfMass_) principal.setOrigin(Bt(com));
        }
        const btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < bp.compound->getNumChildShapes(); ++i) {
            const btTransform child = toPrincipal * bp.compound->getChildTransform(i);
            bp.compound->updateChildTransform(i, child, false);
            bp.solids[static_cast<std::size_t>(i)]->proxy_->localToCom = child;
        }
        bp.compound->recalculateLocalAabb();
        bp.com = principal;
        shape = bp.compound.get();
        bp.record.children = &bp.solids;
    }
    bp.comInverse = bp.com.inverse();
    bp.comIsIdentity =
        bp.com.getOrigin().isZero() && bp.com.getRotation() == btQuaternion::getIdentity();
    bp.record.body = b;
    bp.record.dynamic = !kinematic;
    bp.record.layer = b->gameObject()->layer;
    bp.record.maxLinearSpeed = b->maxLinearVelocity;
    bp.record.maxAngularSpeed = b->maxAngularVelocity;

    const float mass = kinematic ? 0.0f : std::max(b->mass, 1e-7f);
    const btVector3 inertia = kinematic ? btVector3(0, 0, 0) : unitInertia * mass;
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
    rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rb.setDeactivationTime(0.0f);
    rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
    rb.setCenterOfMassTransform(Pose(bodyPos, bodyRot) * bp.com);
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
    // The body's triggers follow its new centre-of-mass frame.
    for (Collider* c : colliders_) {
        if (c->proxy_->body == b && c->isTrigger) c->proxy_->poseDirty = true;
    }
}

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
    if (b->drag != bp.builtDrag || b->angularDrag != bp.builtAngularDrag || dt != bp.builtDt) {
        rb.setDamping(DampingFor(b->drag, dt), DampingFor(b->angularDrag, dt));
        bp.builtDrag = b->drag;
        bp.builtAngularDrag = b->angularDrag;
        bp.builtDt = dt;
    }
    if (b->collisionDetectionMode != bp.builtDetection) {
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
    if (p.shapeDirty || !p.shape || p.builtMeshAllowed != meshAllowed ||
        p.builtTrigger != c->isTrigger)
        BuildColliderShape(c, meshAllowed);
    p.mode = p.body ? ColliderProxy::Mode::AttachedTrigger : ColliderProxy::Mode::Static;
    p.objectDirty = false;
    p.builtLayer = c->gameObject()->layer;
    p.builtMaterial = c->material;
    p.watch.Capture(c->transform());
    if (!p.shape) return;
    p.object = std::make_unique<btCollisionObject>();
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
        UpdateAttachedTriggerPose(c);
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const Transform* t = c->transform();
        o.setWorldTransform(Pose(t->TransformPoint(c->LocalCenter()), t->rotation()));
        // Static objects sleep: their bounds are refreshed only when they move.
        o.forceActivationState(ISLAND_SLEEPING);
    }
    world_->addCollisionObject(&o, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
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
        WakeBodiesNear(&o);
    }
}

void PhysicsWorld::UpdateAttachedTriggerPose(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    Rigidbody* b = p.body;
    if (!p.object || !b || !b->proxy_->rb) return;
    BodyProxy& bp = *b->proxy_;
    const btTransform objectPose = bp.ObjectPose(bp.rb->getWorldTransform());
    const Transform* ct = c->transform();
    Vec3 rel;
    Quat relRot;
    if (c->gameObject() == b->gameObject()) {
        rel = c->LocalCenter() * b->transform()->lossyScale();
        relRot = math::kIdentity;
    } else {
        const Quat toBody = glm::inverse(b->transform()->rotation());
        rel = toBody * (ct->TransformPoint(c->LocalCenter()) - b->transform()->position());
        relRot = glm::normalize(toBody * ct->rotation());
    }
    p.relPosition = rel;
    p.relRotation = relRot;
    p.object->setWorldTransform(objectPose * Pose(rel, relRot));
}

void PhysicsWorld::WakeBodiesNear(const btCollisionObject* o) {
    btVector3 mn;
    btVector3 mx;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    WakeCallback cb;
    broadphase_->aabbTest(mn, mx, cb);
}

void PhysicsWorld::BuildPending() {
    if (!pending_) return;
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
    SeamStitcher::Stitch(seamPieces_, smoothSeams_, replaced);
    SeamStitcher::Stitch(movingScratch_, false, replaced);
    seamsDirty_ = false;
}

void PhysicsWorld::SetSmoothSeams(bool value) {
    if (value == smoothSeams_) return;
    smoothSeams_ = value;
    for (Collider* c : colliders_) {
        if (IsStaticMeshPiece(*c->proxy_)) c->proxy_->seamDirty = true;
    }
    seamsDirty_ = true;
    pending_ = true;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::CheckCollider(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    const Transform* t = p.transform;
    const bool moved = p.watch.Changed(t);
    bool outdated = c->ShapeOutdated() || c->isTrigger != p.builtTrigger;
    if (moved) {
        if (p.watch.ParentsChanged(t)) ResolveAttachment(c);
        if (glm::abs(t->lossyScale()) != p.builtScale) outdated = true;
        p.poseDirty = true;
        p.watch.Capture(t);
    }
    const bool layerChanged = p.gameObject->layer != p.builtLayer;
    if (c->material != p.builtMaterial) {
        p.builtMaterial = c->material;
        if (p.object) ApplyMaterial(*p.object, c->material, c->IsRound());
        if (p.body && p.body->proxy_->rb && !p.body->proxy_->solids.empty() &&
            p.body->proxy_->solids.front() == c)
            ApplyMaterial(*p.body->proxy_->rb, c->material, c->IsRound());
    }
    if (outdated) p.shapeDirty = true;
    if (p.body) {
        BodyProxy& bp = *p.body->proxy_;
        const bool isChild = p.mode == ColliderProxy::Mode::BodyChild;
        if (p.shapeDirty || isChild == c->isTrigger || p.mode == ColliderProxy::Mode::None) {
            bp.rebuild = true;
            if (!c->isTrigger || p.mode == ColliderProxy::Mode::BodyChild) return;
        }
        if (isChild && p.poseDirty) {
            p.poseDirty = false;
            if (c->gameObject() != p.body->gameObject()) {
                const Transform* bt = p.body->transform();
                const Quat toBody = glm::inverse(bt->rotation());
                const Vec3 rel = toBody * (t->TransformPoint(c->LocalCenter()) - bt->position());
                const Quat relRot = glm::normalize(toBody * t->rotation());
                if (glm::length(rel - p.relPosition) > 1e-5f ||
                    std::abs(std::abs(glm::dot(relRot, p.relRotation)) - 1.0f) > 1e-6f)
                    bp.rebuild = true;
            }
        }
        if (isChild && layerChanged) p.builtLayer = c->gameObject()->layer;
    } else if (p.shapeDirty || layerChanged) {
        p.objectDirty = true;
    }
    if (layerChanged && p.mode == ColliderProxy::Mode::AttachedTrigger) p.objectDirty = true;
}

void PhysicsWorld::SyncBody(Rigidbody* b, float dt) {
    BodyProxy& bp = *b->proxy_;
    if (b->isKinematicField != b->kinematic_) b->SetIsKinematic(b->isKinematicField);
    Transform* t = b->transform();
    if (b->gameObject()->layer != bp.record.layer) bp.rebuild = true;
    if (bp.rebuild) {
        RebuildBody(b);
    } else if (bp.watch.Changed(t)) {
        // Game code (or a moving parent) placed the object: the body follows.
        if (!bp.movePosition) bp.targetPosition = t->position();
        if (!bp.moveRotation) bp.targetRotation = t->rotation();
        if (!bp.movePosition || !bp.moveRotation) {
            const btTransform current = bp.ObjectPose(bp.rb->getWorldTransform());
            const float jump = glm::length(bp.targetPosition - V(current.getOrigin()));
            bp.teleport = bp.teleport || !b->kinematic_ || jump > kKinematicJump;
        }
        bp.movePosition = true;
        bp.moveRotation = true;
        bp.watch.Capture(t);
    }
    btRigidBody& rb = *bp.rb;
    SyncBodyFields(b, dt);
    bp.preStepVelocity = b->kinematic_ ? Vec3(0.0f) : V(rb.getLinearVelocity());
    if (bp.movePosition || bp.moveRotation) {
        const btTransform current = bp.ObjectPose(rb.getWorldTransform());
        const Vec3 pos = bp.movePosition ? bp.targetPosition : V(current.getOrigin());
        const Quat rot = bp.moveRotation ? bp.targetRotation : Q(current.getRotation());
        const btTransform target = bp.BodyPose(Pose(pos, rot));
        rb.setWorldTransform(target);
        if (b->kinematic_ && !bp.teleport) {
            // Bullet derives the kinematic velocity from the previous pose, so what rests on
            // the body is carried and what is in the way is pushed.
            bp.preStepVelocity = (pos - V(current.getOrigin())) / dt;
        } else {
            rb.setInterpolationWorldTransform(target);
            if (!b->kinematic_) rb.activate(true);
        }
        bp.movedThisStep = true;
        bp.movePosition = false;
        bp.moveRotation = false;
        bp.teleport = false;
    }
    if (!b->kinematic_) {
        bool push = false;
        if (b->force_ != Vec3(0.0f)) {
            rb.applyCentralForce(Bt(b->force_));
            push = true;
        }
        if (b->torque_ != Vec3(0.0f)) {
            rb.applyTorque(Bt(b->torque_));
            push = true;
        }
        if (b->angularAcceleration_ != Vec3(0.0f)) {
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  Bt(b->MaskAngular(b->angularAcceleration_ * dt)));
            push = true;
        }
        if (push) rb.activate(true);
    }
    b->force_ = Vec3(0.0f);
    b->torque_ = Vec3(0.0f);
    b->angularAcceleration_ = Vec3(0.0f);
    bp.activeBeforeStep = rb.isActive();
}

void PhysicsWorld::SyncOwnObject(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    if (p.body && !c->isTrigger) return;
    const auto want = p.body ? ColliderProxy::Mode::AttachedTrigger : ColliderProxy::Mode::Static;
    if (p.mode != want || p.objectDirty || p.shapeDirty) {
        BuildOwnObject(c);
        return;
    }
    if (!p.object) return;
    if (p.mode == ColliderProxy::Mode::AttachedTrigger) {
        UpdateAttachedTriggerPose(c);
        p.poseDirty = false;
        return;
    }
    if (!p.poseDirty) return;
    p.poseDirty = false;
    const bool piece = IsStaticMeshPiece(p);
    // A piece that starts moving lets go of its neighbours and keeps its own edges only;
    // stitching it every step it moves would cost far more than the step. It is stitched
    // again once it rests (SettleMovingPieces).
    if (piece && !p.moving) {
        MarkSeamNeighbours(p);
        p.moving = true;
        p.seamDirty = true;
        seamsDirty_ = true;
        movingPieces_.push_back(c);
    }
    p.movedInSync = syncCount_;
    const Transform* t = p.transform;
    p.object->setWorldTransform(Pose(t->TransformPoint(c->LocalCenter()), t->rotation()));
    world_->updateSingleAabb(p.object.get());
    btVector3 mn;
    btVector3 mx;
    p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), mn, mx);
    p.aabbMin = V(mn);
    p.aabbMax = V(mx);
    WakeBodiesNear(p.object.get());
}

void PhysicsWorld::SettleMovingPieces() {
    for (std::size_t i = 0; i < movingPieces_.size();) {
        Collider* c = movingPieces_[i];
        ColliderProxy& p = *c->proxy_;
        if (p.movedInSync == syncCount_) {
            ++i;
            continue;
        }
        p.moving = false;
        if (IsStaticMeshPiece(p)) {
            p.seamDirty = true;
            seamsDirty_ = true;
            MarkSeamNeighbours(p);
        }
        movingPieces_[i] = movingPieces_.back();
        movingPieces_.pop_back();
    }
}

void PhysicsWorld::SyncBeforeStep(float dt) {
    pending_ = false;
    ++syncCount_;
    if (attachDirty_) ResolveAllAttachments();
    // Static colliders are settled in the same pass as they are checked: one visit each.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        ColliderProxy& p = *c->proxy_;
        if (p.attachDirty) ResolveAttachment(c);
        // Most colliders change nothing from one step to the next: leave them at once.
        if (!p.shapeDirty && !p.objectDirty && !p.poseDirty &&
            p.mode != ColliderProxy::Mode::None && !p.watch.Changed(p.transform) &&
            c->isTrigger == p.builtTrigger && p.gameObject->layer == p.builtLayer &&
            c->material == p.builtMaterial && !c->ShapeOutdated())
            continue;
        CheckCollider(c);
        if (!p.body &&
            (p.poseDirty || p.objectDirty || p.shapeDirty || p.mode != ColliderProxy::Mode::Static))
            SyncOwnObject(c);
    }
    for (Rigidbody* b : bodies_) SyncBody(b, dt);
    // A body's triggers follow it once it is where this step starts.
    for (Rigidbody* b : bodies_) {
        if (b->proxy_->rebuild) RebuildBody(b);
        for (Collider* c : b->proxy_->triggers) SyncOwnObject(c);
    }
    if (!movingPieces_.empty()) SettleMovingPieces();
    if (seamsDirty_) StitchSeams();
}

void PhysicsWorld::ClampVelocities() {
    auto& list = world_->nonStaticBodies();
    for (int i = 0; i < list.size(); ++i) {
        btRigidBody* rb = list[i];
        const ObjectRecord* r = RecordOf(rb);
        if (!r || !r->dynamic || !rb->isActive()) continue;
        const btVector3 v = rb->getLinearVelocity();
        const float maxV = r->maxLinearSpeed;
        if (v.length2() > maxV * maxV) rb->setLinearVelocity(v * (maxV / v.length()));
        const btVector3 w = rb->getAngularVelocity();
        const float maxW = r->maxAngularSpeed;
        if (w.length2() > maxW * maxW) rb->setAngularVelocity(w * (maxW / w.length()));
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        BodyProxy& bp = *b->proxy_;
        if (!bp.rb || !bp.inWorld) continue;
        const bool moved =
            b->kinematic_ ? bp.movedThisStep : (bp.activeBeforeStep || bp.rb->isActive());
        bp.movedThisStep = false;
        if (!moved) continue;
        const btTransform pose = bp.ObjectPose(bp.rb->getWorldTransform());
        Transform* t = b->transform();
        t->SetPositionAndRotation(V(pose.getOrigin()), Q(pose.getRotation()));
        bp.watch.Capture(t);
    }
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    if (!(dt > 0.0f)) return;
    lastDt_ = dt;
    gContactAddedCallback = &ContactAdded;
    SyncBeforeStep(dt);
    world_->stepSimulation(dt, 0, dt);
    ++steps_;
    WriteBack();
    contacts_.Collect(*dispatcher_);
    contacts_.Deliver();
    unloadingScene_ = nullptr;
}

void PhysicsWorld::OnSceneUnloading(Scene& scene) { unloadingScene_ = &scene; }

void PhysicsWorld::OnEndOfFrame() { unloadingScene_ = nullptr; }

// ---------------------------------------------------------------- ray casts

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld& w, const Vec3& o, const Vec3& d, float len, int m, bool t,
                bool a)
        : world(w), origin(o), dir(d), length(len), mask(m), triggers(t), all(a) {
        m_flags = 0;  // both faces of triangles
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectRecord* r =
            world.RecordOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!r) return false;
        if (r->trigger && !triggers) return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& rr,
                             bool normalInWorldSpace) override {
        const ObjectRecord* r = world.RecordOf(rr.m_collisionObject);
        int child = -1;
        if (r->children && rr.m_localShapeInfo && rr.m_localShapeInfo->m_shapePart < 0)
            child = rr.m_localShapeInfo->m_triangleIndex;
        Collider* c = r ? r->ColliderFor(child) : nullptr;
        if (!c || !((mask >> c->gameObject()->layer) & 1) || c->ContainsWorldPoint(origin))
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? rr.m_hitNormalLocal
                                         : rr.m_collisionObject->getWorldTransform().getBasis() *
                                               rr.m_hitNormalLocal;
        Vec3 normal = math::Normalized(V(n));
        if (glm::dot(normal, dir) > 0.0f) normal = -normal;
        RaycastHit h;
        h.distance = rr.m_hitFraction * length;
        h.point = origin + dir * h.distance;
        h.normal = normal;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
        if (all) {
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
    if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
    BuildPending();
    const Vec3 dir = direction / len;
    const float length = std::min(maxDistance, kMaxRayLength);
    RayCallback cb(*this, origin, dir, length, layerMask, hitTriggers, false);
    world_->rayTest(Bt(origin), Bt(origin + dir * length), cb);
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
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

}  // namespace zelvo::engine
