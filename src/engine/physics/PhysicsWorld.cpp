/*
 * Sets up and tears down the Bullet world and keeps its lists of registered colliders and bodies.
 * A registration gives the component a proxy, lists it and watches its transform; shapes and
 * Bullet objects are left for later through flags such as objectDirty, rebuild and attachDirty_,
 * with pending_ saying that such work waits. Removal acts at once instead: objects leave Bullet
 * before the shapes and proxies behind them are freed. A collider belongs to the nearest
 * registered body at or above its object, and a change of body undoes the old tie before noting
 * the new one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Dormancy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/PoseInterpolation.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MeshShapeData.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PrebuiltShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SeamPlan.h"
#include "engine/physics/SeamStitcher.h"

namespace zelvo::engine {

namespace {

// The bool exists so that its initializer runs the registration at program start.
const bool kRegistered =
    ModuleRegistry::Register(300, "physics", [](Engine& engine) -> std::unique_ptr<EngineModule> {
        return std::make_unique<PhysicsWorld>(engine);
    });

}  // namespace

// btTransform's default constructor leaves its numbers unset, so the proxies' transforms start
// from an explicit identity.
ColliderProxy::ColliderProxy() : localToCom(btTransform::getIdentity()) {}
ColliderProxy::~ColliderProxy() = default;
BodyProxy::BodyProxy() : com(btTransform::getIdentity()), comInverse(btTransform::getIdentity()) {}
BodyProxy::~BodyProxy() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<PhysicsWorld>() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), contacts_(*this) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // Bullet keeps plain pointers to these four parts. They are declared before world_ in the
    // class and so are destroyed after it; prebuilt_ comes after it, so that inert objects can
    // still leave a living world.
    world_ = std::make_unique<BulletWorld>(*this, dispatcher_.get(), broadphase_.get(),
                                           solver_.get(), configuration_.get());
    filter_ = MakeLayerFilter(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(Bt(gravity_));
    // Only moving objects need their bounds refreshed; static colliders are refreshed when
    // they are moved.
    world_->setForceUpdateAllAabbs(false);
    // This callback is a Bullet global shared by the whole process, not a setting of this world.
    // Bullet calls it for objects flagged with CF_CUSTOM_MATERIAL_CALLBACK.
    gContactAddedCallback = &ContactAddedCallback;
    // Bit b of row a says whether layers a and b collide, so full rows let every pair collide at
    // the start.
    layerCollides_.fill(~0u);
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies go first because their compounds refer to shapes that the collider proxies hold. The
    // components may outlive the module: with proxy_ reset, their later Unregister calls return at
    // once.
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

// The result is null for an object without a record, such as the inert object of a prebuilt shape,
// so callers must test it.
const ObjectRecord* PhysicsWorld::RecordOf(const btCollisionObject* o) const {
    return o ? static_cast<const ObjectRecord*>(o->getUserPointer()) : nullptr;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Layers outside 0 to 31 collide with everything, and the early return also keeps the shift
    // below within the 32 bits of a row.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (layerCollides_[static_cast<std::size_t>(a)] >> b) & 1u;
}

bool PhysicsWorld::ShouldCollide(const ObjectRecord& a, const ObjectRecord& b) const {
    // Parts of one body do not collide with each other. The null test matters: two static
    // colliders both have a null body, which must not count as a shared one.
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
    // The matrix is kept symmetric by writing both rows: ignoring layers 3 and 5 clears bit 5 of
    // row 3 and bit 3 of row 5. LayersCollide reads one row and relies on this.
    auto set = [&](int x, int y) {
        auto& row = layerCollides_[static_cast<std::size_t>(x)];
        row = ignore ? (row & ~(1u << y)) : (row | (1u << y));
    };
    set(a, b);
    set(b, a);
    // A call that changes nothing stops here and spares the rebuilds below.
    if (before == LayersCollide(a, b)) return;
    // Pairs already found were filtered under the old matrix: add the objects again.
    for (Collider* c : colliders_) {
        ColliderProxy& p = *c->proxy_;
        const int layer = c->gameObject()->layer;
        if (layer != a && layer != b) continue;
        // A collider on a child object can have another layer than its body. The body is marked
        // here because the loop over bodies_ looks at the body's own layer and would miss it.
        if (p.body) {
            p.body->proxy_->rebuild = true;
        }
        p.objectDirty = true;
        ToCheck(c);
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
    // A prebuilt collider's record was made with its shape (the entry stays, empty, until
    // the prebuild is dropped: nothing is freed here).
    std::unique_ptr<ColliderProxy> p;
    if (!prebuilt_.empty()) {
        if (const auto it = prebuilt_.find(c->handle()); it != prebuilt_.end())
            p = std::move(it->second);
    }
    // This also covers a collider that registers again after its prebuilt record was taken: the
    // entry is still found, but the moved-from pointer in it is null.
    if (!p) p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->transform = c->transform();
    p->gameObject = c->gameObject();
    p->serial = nextSerial_++;
    // The index is the collider's place in colliders_, which lets Unregister remove it without a
    // search. Whatever moves an entry must update it.
    p->index = colliders_.size();
    colliders_.push_back(c);
    c->proxy_ = std::move(p);
    ToCheck(c);
    Watch(c->transform(), c, nullptr);
    pending_ = true;
}

void PhysicsWorld::Unregister(Collider* c, bool notify) {
    if (!c->proxy_ || c->proxy_->world != this) return;
    ColliderProxy& p = *c->proxy_;
    // The serial is copied because the proxy is gone by the time the contact tracker needs it.
    const std::uint64_t serial = p.serial;
    if (IsStaticMeshPiece(p)) MarkSeamNeighbours(p);
    // Both calls find the body through p.body. DetachFromBody may also put the collider on the
    // check list again, so the list slot is cleared further down, after it.
    DetachFromBody(c);
    ForgetTrigger(c);
    RemoveOwnObject(p);
    movingPieces_.erase(std::remove(movingPieces_.begin(), movingPieces_.end(), c),
                        movingPieces_.end());
    // The last entry fills the gap: removing B from A, B, C, D moves D to place 1, sets its index
    // to 1 and shortens the list. For the last entry itself this is a harmless self-assignment.
    const std::size_t i = p.index;
    colliders_[i] = colliders_.back();
    colliders_[i]->proxy_->index = i;
    colliders_.pop_back();
    // The slot is set to null instead of erased, so the slots other proxies remember stay right.
    if (p.checkSlot != ColliderProxy::kUnlisted) toCheck_[p.checkSlot] = nullptr;
    Unwatch(p.transform, c, nullptr);
    // The collider loses its proxy before the record is destroyed, so it already counts as
    // unregistered then. The reference p must not be used after this.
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
    // One object may carry several bodies, hence a count; a new entry starts at zero.
    ++bodyObjects_[b->gameObject()];
    b->proxy_ = std::move(p);
    Watch(b->transform(), nullptr, b);
    b->kinematic_ = b->isKinematicField;
    // A fresh proxy starts tracked by pose interpolation, whatever an old one left.
    if (PoseInterpolation* pi = PoseInterpolation::Current(); pi && pi->resting(b->transform()))
        pi->Resume(b->transform(), b->transform()->position(), b->transform()->rotation());
    // Colliders at or below this object may now have a nearer body, so attachments are searched
    // again.
    attachDirty_ = true;
    pending_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    if (!b->proxy_ || b->proxy_->world != this) return;
    BodyProxy& p = *b->proxy_;
    // The velocities are copied out while the Bullet body exists, because the getters fall back to
    // these fields once it is gone.
    if (p.rb && !b->kinematic_) {
        b->velocity_ = V(p.rb->getLinearVelocity());
        b->angularVelocity_ = V(p.rb->getAngularVelocity());
    }
    RemoveBodyFromWorld(p);
    // The colliders stay registered. Each one of this body loses its own object and is marked for
    // a new attachment search, which may find a body further up.
    for (Collider* c : colliders_) {
        ColliderProxy& cp = *c->proxy_;
        if (cp.body != b) continue;
        RemoveOwnObject(cp);
        cp.body = nullptr;
        cp.mode = ColliderProxy::Mode::None;
        cp.objectDirty = true;
        cp.attachDirty = true;
        ToCheck(c);
    }
    const std::size_t i = p.index;
    bodies_[i] = bodies_.back();
    bodies_[i]->proxy_->index = i;
    bodies_.pop_back();
    // The entry goes when its count reaches zero, because ResolveAttachment takes mere presence in
    // the map as a sign of a registered body.
    if (const auto it = bodyObjects_.find(b->gameObject());
        it != bodyObjects_.end() && --it->second == 0)
        bodyObjects_.erase(it);
    Unwatch(b->transform(), nullptr, b);
    b->proxy_.reset();
    attachDirty_ = true;
    pending_ = true;
}

void PhysicsWorld::Watch(const Transform* t, Collider* c, Rigidbody* b) {
    engine_.transformChanges().Watch(const_cast<Transform*>(t));
    Watchers& w = watchers_[t];
    if (c) w.colliders.push_back(c);
    if (b) w.bodies.push_back(b);
}

void PhysicsWorld::Unwatch(const Transform* t, Collider* c, Rigidbody* b) {
    const auto it = watchers_.find(t);
    if (it == watchers_.end()) return;
    // One of c and b is null in the calls from this file. Watch stores no nulls, so erasing a null
    // removes nothing.
    std::erase(it->second.colliders, c);
    std::erase(it->second.bodies, b);
    if (it->second.colliders.empty() && it->second.bodies.empty()) watchers_.erase(it);
}

void PhysicsWorld::RequestRebuild(Rigidbody* b) {
    if (b->proxy_) b->proxy_->rebuild = true;
    pending_ = true;
}

void PhysicsWorld::WakeBody(Rigidbody* b) {
    if (b->proxy_ && b->proxy_->rb && !b->kinematic_) b->proxy_->rb->activate(true);
}

int PhysicsWorld::awakeObjectCount() const {
    int n = 0;
    const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) n += objects[i]->isActive() ? 1 : 0;
    return n;
}

int PhysicsWorld::awakeOutsideLists() const { return world_->AwakeOutsideLists(); }

void PhysicsWorld::SetBodyActivation(Rigidbody* b, int state) {
    BodyProxy& bp = *b->proxy_;
    // The state is forced because Bullet's plain setActivationState does nothing on an object in
    // DISABLE_DEACTIVATION, the state that WakeDormantBody sets.
    if (bp.rb) bp.rb->forceActivationState(state);
    for (Collider* c : bp.triggers) {
        if (c->proxy_->object) c->proxy_->object->forceActivationState(state);
    }
}

void PhysicsWorld::SleepBody(Rigidbody* b) {
    if (!b->proxy_ || b->proxy_->dormant) return;
    b->proxy_->dormant = true;
    // Bullet skips a sleeping object in the step (its bounds, kinematic state and pairs with
    // other sleepers). It leaves pose interpolation after its next step (WriteBack). What
    // moved it last (asleep now too) may have written it since the last step: that move is
    // made first.
    if (b->transform()->changeListed()) {
        b->proxy_->sleepAfterStep = true;
    } else {
        SetBodyActivation(b, ISLAND_SLEEPING);
    }
}

void PhysicsWorld::WakeDormantBody(Rigidbody* b) {
    if (!b->proxy_ || !b->proxy_->dormant) return;
    BodyProxy& bp = *b->proxy_;
    bp.dormant = false;
    // A sleep still waiting for the next step is cancelled too, or the body would fall asleep
    // again right after waking.
    bp.sleepAfterStep = false;
    SetBodyActivation(b, DISABLE_DEACTIVATION);
    if (!bp.rb) return;
    // Kept awake, unmoved, it would have had its last pose saved each step: its next move
    // is measured from where it stands.
    bp.rb->setInterpolationWorldTransform(bp.rb->getWorldTransform());
    if (bp.resting) {
        bp.resting = false;
        const btTransform pose = bp.ObjectPose(bp.rb->getWorldTransform());
        if (PoseInterpolation* pi = PoseInterpolation::Current())
            pi->Resume(b->transform(), V(pose.getOrigin()), Q(pose.getRotation()));
    }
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
        // The count map spares the component loop and its casts for objects without a registered
        // body.
        if (!bodyObjects_.contains(g)) continue;
        for (const auto& comp : g->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            // An object can also hold a body that is not registered; it has no proxy and is passed
            // over.
            if (rb && rb->proxy_ && rb->proxy_->world == this) {
                found = rb;
                break;
            }
        }
    }
    if (found == p.body) return;
    // These calls work on the old p.body and so must run before it is replaced.
    DetachFromBody(c);
    ForgetTrigger(c);
    RemoveOwnObject(p);
    p.body = found;
    p.mode = ColliderProxy::Mode::None;
    p.objectDirty = true;
    ToCheck(c);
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
    // A non-null body has a proxy here, since unregistering a body clears it from its colliders
    // first.
    BodyProxy& bp = *p.body->proxy_;
    // The body's compound refers to this collider's shape: take the body out until it is
    // rebuilt without it.
    RemoveBodyFromWorld(bp);
    if (bp.rb) {
        // Bullet's body needs some shape to point to, so the empty one is put in before the
        // compound is freed. It is made once and then reused.
        if (!bp.empty) bp.empty = std::make_unique<btEmptyShape>();
        bp.rb->setCollisionShape(bp.empty.get());
    }
    bp.compound.reset();
    bp.solids.clear();
    bp.record.children = nullptr;
    bp.record.collider = nullptr;
    bp.rebuild = true;
    p.mode = ColliderProxy::Mode::None;
    ToCheck(c);
    pending_ = true;
}

}  // namespace zelvo::engine
