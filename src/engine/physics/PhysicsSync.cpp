// The step: what game code changed is read into Bullet (transforms, fields, kinematic moves,
// forces), one Bullet step runs, and dynamic poses are written back to their Transforms.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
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
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SeamStitcher.h"

namespace zelvo::engine {

// ---------------------------------------------------------------- the step

void PhysicsWorld::CheckCollider(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    const Transform* t = p.transform;
    const bool moved = p.maybeMoved && p.watch.Changed(t);
    p.maybeMoved = false;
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
    const bool written = !bp.rebuild && bp.maybeMoved && bp.watch.Changed(t);
    if (bp.resting && !bp.restFromSet &&
        (written || bp.rebuild || bp.movePosition || bp.moveRotation)) {
        // Where it stood when this step began, for pose interpolation once it has moved.
        const btTransform before = bp.ObjectPose(bp.rb->getWorldTransform());
        bp.restFrom = V(before.getOrigin());
        bp.restFromRot = Q(before.getRotation());
        bp.restFromSet = true;
    }
    // Something outside its part of the world moves it or changes it: it works again.
    if (bp.dormant && !bp.sleepAfterStep && (written || bp.movePosition || bp.moveRotation))
        engine_.dormancy().WakeNow(&b->dormant_);
    if (bp.rebuild) {
        RebuildBody(b);
    } else if (written) {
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
    bp.maybeMoved = false;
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
        // A dormant body does not move (a move wakes it first): nor do its triggers.
        if (p.body->proxy_->dormant && !p.body->proxy_->sleepAfterStep && !p.poseDirty) return;
        UpdateAttachedTriggerPose(c, p.poseDirty);
        p.poseDirty = false;
        return;
    }
    if (!p.poseDirty) return;
    p.poseDirty = false;
    const bool piece = IsStaticMeshPiece(p);
    // A piece that starts moving lets go of its neighbours and keeps its own edges only;
    // stitching it every step it moves would cost far more than the step. It is stitched
    // again once it has rested for a while (SettleMovingPieces): a piece that stops for a
    // step or two between moves is not stitched at every stop.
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
        // A piece last moved in sync 50 still waits in sync 59 (9 steps) and settles in sync 60.
        // Each further move restarts the count.
        if (syncCount_ - p.movedInSync < kSettleSteps) {
            ++i;
            continue;
        }
        p.moving = false;
        if (IsStaticMeshPiece(p)) {
            p.seamDirty = true;
            seamsDirty_ = true;
            // Now the neighbours at the new resting place need stitching as well.
            MarkSeamNeighbours(p);
        }
        // The last entry fills the gap, so i stays put and that entry is looked at next.
        movingPieces_[i] = movingPieces_.back();
        movingPieces_.pop_back();
    }
}

void PhysicsWorld::MarkWritten() {
    engine_.transformChanges().Take(writtenScratch_);
    for (const Transform* written : writtenScratch_) {
        // The written transform and whatever below it reports (something below is watched).
        walkScratch_.clear();
        walkScratch_.push_back(written);
        while (!walkScratch_.empty()) {
            const Transform* t = walkScratch_.back();
            walkScratch_.pop_back();
            if (const auto it = watchers_.find(t); it != watchers_.end()) {
                for (Collider* c : it->second.colliders) {
                    c->proxy_->maybeMoved = true;
                    ToCheck(c);
                }
                for (Rigidbody* b : it->second.bodies) b->proxy_->maybeMoved = true;
            }
            for (const Transform* child : t->children()) {
                if (child->reportsChanges()) walkScratch_.push_back(child);
            }
        }
    }
}

void PhysicsWorld::ToCheck(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    if (p.checkSlot != ColliderProxy::kUnlisted) return;
    p.checkSlot = static_cast<std::uint32_t>(toCheck_.size());
    toCheck_.push_back(c);
}

bool PhysicsWorld::Settled(const Collider* c, const ColliderProxy& p) {
    return !p.attachDirty && !p.shapeDirty && !p.objectDirty && !p.poseDirty &&
           p.mode != ColliderProxy::Mode::None && !p.maybeMoved && c->isTrigger == p.builtTrigger &&
           p.gameObject->layer == p.builtLayer && c->material == p.builtMaterial &&
           !c->ShapeOutdated();
}

void PhysicsWorld::SyncBeforeStep(float dt) {
    pending_ = false;
    ++syncCount_;
    MarkWritten();
    if (attachDirty_) ResolveAllAttachments();
    // The listed colliders in the order of the world's list, the order in which Bullet's
    // objects were always built and moved (its results depend on that order).
    std::erase(toCheck_, nullptr);
    std::sort(toCheck_.begin(), toCheck_.end(), [](const Collider* a, const Collider* b) {
        return a->proxy_->index < b->proxy_->index;
    });
    // A static collider's own object is brought up to date in the same visit. A collider
    // stays listed for one more step after it changed and leaves once it is found settled,
    // so work that a later part of the step (or a ray cast's build) leaves for it is seen.
    checked_ = static_cast<int>(toCheck_.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < toCheck_.size(); ++i) {
        Collider* c = toCheck_[i];
        ColliderProxy& p = *c->proxy_;
        if (p.attachDirty) ResolveAttachment(c);
        if (Settled(c, p)) {
            p.checkSlot = ColliderProxy::kUnlisted;
            continue;
        }
        CheckCollider(c);
        if (!p.body &&
            (p.poseDirty || p.objectDirty || p.shapeDirty || p.mode != ColliderProxy::Mode::Static))
            SyncOwnObject(c);
        p.checkSlot = static_cast<std::uint32_t>(kept);
        toCheck_[kept++] = c;
    }
    toCheck_.resize(kept);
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
        // Scaling keeps the direction: (6, 8, 0) has length 10 and under a limit of 5 becomes (3,
        // 4, 0). The test ensures a length above zero before the division.
        if (v.length2() > maxV * maxV) rb->setLinearVelocity(v * (maxV / v.length()));
        const btVector3 w = rb->getAngularVelocity();
        const float maxW = r->maxAngularSpeed;
        if (w.length2() > maxW * maxW) rb->setAngularVelocity(w * (maxW / w.length()));
    }
}

void PhysicsWorld::WriteBack() {
    PoseInterpolation* interpolation = PoseInterpolation::Current();
    for (Rigidbody* b : bodies_) {
        BodyProxy& bp = *b->proxy_;
        if (!bp.rb || !bp.inWorld) continue;
        const bool moved =
            b->kinematic_ ? bp.movedThisStep : (bp.activeBeforeStep || bp.rb->isActive());
        bp.movedThisStep = false;
        if (bp.sleepAfterStep) {
            bp.sleepAfterStep = false;
            SetBodyActivation(b, ISLAND_SLEEPING);
        }
        Transform* t = b->transform();
        if (!moved) {
            // Unmoved this step, so drawn where it is: a body Bullet has put to sleep, or one
            // asleep far away, costs pose interpolation nothing until it moves again.
            if (!bp.resting && interpolation && (!b->kinematic_ || bp.dormant)) {
                interpolation->Rest(t);
                bp.resting = true;
            }
            bp.restFromSet = false;
            continue;
        }
        if (bp.resting) {
            bp.resting = false;
            if (interpolation) {
                if (bp.restFromSet) {
                    interpolation->Resume(t, bp.restFrom, bp.restFromRot);
                } else {
                    interpolation->Resume(t, t->position(), t->rotation());
                }
            }
        }
        bp.restFromSet = false;
        const btTransform pose = bp.ObjectPose(bp.rb->getWorldTransform());
        t->SetPositionAndRotation(V(pose.getOrigin()), Q(pose.getRotation()));
        bp.watch.Capture(t);
        // A body carried into another cell sleeps and wakes with that one.
        engine_.dormancy().Move(&b->dormant_, V(pose.getOrigin()));
    }
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    if (!(dt > 0.0f)) return;
    lastDt_ = dt;
    gContactAddedCallback = &ContactAddedCallback;
    if (timing_) {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        SyncBeforeStep(dt);
        const auto t1 = Clock::now();
        world_->stepSimulation(dt, 0, dt);
        const auto t2 = Clock::now();
        ++steps_;
        WriteBack();
        contacts_.Collect(*dispatcher_);
        const auto t3 = Clock::now();
        contacts_.Deliver();
        const auto t4 = Clock::now();
        const auto seconds = [](auto d) { return std::chrono::duration<double>(d).count(); };
        timingData_.layerSeconds += seconds(t1 - t0) + seconds(t3 - t2);
        timingData_.syncInSeconds += seconds(t1 - t0);
        timingData_.bulletSeconds += seconds(t2 - t1);
        timingData_.deliverySeconds += seconds(t4 - t3);
        ++timingData_.steps;
    } else {
        SyncBeforeStep(dt);
        world_->stepSimulation(dt, 0, dt);
        ++steps_;
        WriteBack();
        contacts_.Collect(*dispatcher_);
        contacts_.Deliver();
    }
    unloadingScene_ = nullptr;
}

void PhysicsWorld::OnSceneUnloading(Scene& scene) {
    unloadingScene_ = &scene;
    DropPrebuiltOf(scene);
}

void PhysicsWorld::OnEndOfFrame() { unloadingScene_ = nullptr; }

}  // namespace zelvo::engine
