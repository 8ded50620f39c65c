// Shapes built ahead: the colliders of a part of the scene that is about to be activated get
// their shapes while the game can afford it (a course while its scene loads), and the step
// after the activation only inserts them.
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MeshShapeData.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrebuiltShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SeamPlan.h"
#include "engine/physics/SeamStitcher.h"

namespace zelvo::engine {

PrebuiltShape::PrebuiltShape() = default;
PrebuiltShape::~PrebuiltShape() {
    if (object && world) world->removeCollisionObject(object.get());
}

// The colliders that activating `g` would register, in the order they would (the activation
// walks components, then children, of objects active in themselves). A collider under a
// Rigidbody joins that body's shape, which is built with the body: left out.
void PhysicsWorld::CollectPrebuildable(GameObject* g, bool isRoot,
                                       std::vector<Collider*>& out) const {
    if (!isRoot && !g->activeSelf()) return;
    for (const auto& comp : g->components()) {
        if (dynamic_cast<const Rigidbody*>(comp.get())) return;
    }
    for (const auto& comp : g->components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (c && c->enabled() && !c->proxy_) out.push_back(c);
    }
    for (Transform* child : g->transform()->children())
        CollectPrebuildable(child->gameObject(), false, out);
}

void PhysicsWorld::Prebuild(GameObject* root) {
    DropPrebuilt();
    if (!root) return;
    for (const GameObject* g = root->parentObject(); g; g = g->parentObject()) {
        for (const auto& comp : g->components()) {
            if (dynamic_cast<const Rigidbody*>(comp.get())) return;
        }
    }
    std::vector<Collider*> colliders;
    CollectPrebuildable(root, true, colliders);
    for (Collider* c : colliders) {
        Collider::ShapeRequest request;
        request.scale = glm::abs(c->transform()->lossyScale());
        request.triangleMesh = !c->isTrigger;
        Collider::ShapeResult r = c->BuildShape(*this, request);
        auto ready = std::make_unique<PrebuiltShape>();
        ready->scale = request.scale;
        ready->triangleMesh = request.triangleMesh;
        ready->mesh = std::move(r.mesh);
        ready->shape = std::move(r.shape);
        ready->volume = r.volume;
        ready->innerRadius = r.innerRadius;
        if (ready->shape) {
            // Where its own object will put it (see BuildOwnObject).
            const Transform* t = c->transform();
            ready->pose = Pose(t->TransformPoint(c->LocalCenter()), t->rotation());
            btVector3 mn;
            btVector3 mx;
            ready->shape->getAabb(ready->pose, mn, mx);
            ready->aabbMin = V(mn);
            ready->aabbMax = V(mx);
            InsertInert(*ready);
        }
        // The collider's record and its place in the world's lists are made now too, so
        // that its registration allocates nothing.
        auto proxy = std::make_unique<ColliderProxy>();
        proxy->prebuilt = std::move(ready);
        prebuilt_[c->handle()] = std::move(proxy);
        Watchers& w = watchers_[c->transform()];
        w.colliders.reserve(w.colliders.size() + 1);
        prebuiltWatches_.push_back(c->transform());
        ++prebuildCounts_.built;
    }
    colliders_.reserve(colliders_.size() + colliders.size());
    toCheck_.reserve(toCheck_.size() + colliders.size());
    if (smoothSeams_) PlanSeams(colliders);
}

// The static object of a prebuilt shape, in the world but out of everything: no pair is made
// with it (the layer filter lets a pair without records through only by group and mask, both
// 0), ray casts skip objects without a record, and the stitching sees only registered pieces.
// Its broadphase insertion, the costly part of adding it, is done now.
void PhysicsWorld::InsertInert(PrebuiltShape& ready) {
    ready.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *ready.object;
    o.setCollisionShape(ready.shape.get());
    o.setWorldTransform(ready.pose);
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o.forceActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(&o, 0, 0);
    ready.world = world_.get();
}

// The stitching of the prebuilt static mesh pieces, among the pieces the world will hold
// once they are in: those in it now, then the new ones in their registration order.
void PhysicsWorld::PlanSeams(const std::vector<Collider*>& colliders) {
    std::vector<SeamStitcher::PlanPiece> pieces;
    for (Collider* c : colliders_) {
        const ColliderProxy& p = *c->proxy_;
        if (IsStaticMeshPiece(p) && !p.moving)
            pieces.push_back({p.mesh, p.object->getWorldTransform(), p.aabbMin, p.aabbMax});
    }
    const std::size_t first = pieces.size();
    std::vector<PrebuiltShape*> planned;
    for (Collider* c : colliders) {
        PrebuiltShape& ready = *prebuilt_[c->handle()]->prebuilt;
        if (!ready.triangleMesh || !ready.mesh || !ready.shape) continue;
        pieces.push_back({ready.mesh, ready.pose, ready.aabbMin, ready.aabbMax});
        planned.push_back(&ready);
    }
    for (std::size_t i = first; i < pieces.size(); ++i)
        planned[i - first]->seamPlan = SeamStitcher::Plan(pieces, i);
}

void PhysicsWorld::DropPrebuilt() {
    for (const auto& [handle, proxy] : prebuilt_) {
        if (proxy) ++prebuildCounts_.discarded;
    }
    prebuilt_.clear();
    DropUnusedWatches();
}

// A scene that unloads takes its colliders' prebuilt shapes along.
void PhysicsWorld::DropPrebuiltOf(const Scene& scene) {
    for (auto it = prebuilt_.begin(); it != prebuilt_.end();) {
        const auto* c = dynamic_cast<const Collider*>(ObjectRegistry::Lookup(it->first));
        if (!it->second) {
            it = prebuilt_.erase(it);
        } else if (!c || c->gameObject()->scene() == &scene) {
            it = prebuilt_.erase(it);
            ++prebuildCounts_.discarded;
        } else {
            ++it;
        }
    }
    DropUnusedWatches();
}

// The watcher lists made ready for colliders that did not register (their transforms are
// not read: they may be gone).
void PhysicsWorld::DropUnusedWatches() {
    for (const Transform* t : prebuiltWatches_) {
        const auto it = watchers_.find(t);
        if (it != watchers_.end() && it->second.colliders.empty() && it->second.bodies.empty())
            watchers_.erase(it);
    }
    prebuiltWatches_.clear();
}

}  // namespace zelvo::engine
