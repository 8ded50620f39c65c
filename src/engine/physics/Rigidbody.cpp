/*
 * The game-facing side of a physics body. While a Bullet body exists, velocities and pose are read
 * from it; before that, or after it is gone, the component's own fields and its transform answer.
 * Continuous forces gather in fields, impulses and velocity changes act on the Bullet body at
 * once, and position and rotation targets wait in the proxy. Changes to the kinematic mode or the
 * centre of mass ask the world for a rebuild. Kinematic bodies ignore forces and velocity writes
 * and report zero velocity.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Dormancy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PoseInterpolation.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Rigidbody, Component) {
    // The values are bits that combine: FreezePosition is 2 + 4 + 8 = 14, FreezeRotation is 16 +
    // 32 + 64 = 112, and FreezeAll is their sum, 126.
    EnumNames::Register(typeid(RigidbodyConstraints), {{"None", 0},
                                                       {"FreezePositionX", 2},
                                                       {"FreezePositionY", 4},
                                                       {"FreezePositionZ", 8},
                                                       {"FreezeRotationX", 16},
                                                       {"FreezeRotationY", 32},
                                                       {"FreezeRotationZ", 64},
                                                       {"FreezePosition", 14},
                                                       {"FreezeRotation", 112},
                                                       {"FreezeAll", 126}});
    EnumNames::Register(typeid(CollisionDetectionMode), {{"Discrete", 0},
                                                         {"Continuous", 1},
                                                         {"ContinuousDynamic", 2},
                                                         {"ContinuousSpeculative", 3}});
    ZELVO_FIELDS(mass, drag, angularDrag, useGravity);
    // The reflected name maps to the requested value. The mode in force is kinematic_, which
    // registration and SetIsKinematic bring in line with it.
    ZELVO_FIELD_AS("isKinematic", isKinematicField);
    ZELVO_FIELDS(constraints, maxAngularVelocity, maxLinearVelocity, collisionDetectionMode);
    ZELVO_OPS(WakeUp, Sleep, SetIsKinematic, ResetCenterOfMass);
}

namespace {
btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet hands out x, y, z, w while the glm constructor takes w first. Normalizing removes the
// rounding drift of the conversion from a matrix.
Quat Q(const btQuaternion& q) { return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z())); }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // After a normal OnDisable the proxy is already gone and this does nothing; it covers a body
    // destroyed while still registered.
    if (proxy_ && proxy_->world) proxy_->world->Unregister(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
    // Bodies move in the physics step: they are drawn between its poses.
    if (PoseInterpolation* p = PoseInterpolation::Current()) p->Track(transform());
    if (Engine* e = Engine::CurrentOrNull()) e->dormancy().Join(&dormant_, transform()->position());
}

void Rigidbody::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull()) e->dormancy().Leave(&dormant_);
    if (proxy_ && proxy_->world) proxy_->world->Unregister(this);
    if (PoseInterpolation* p = PoseInterpolation::Current()) p->Untrack(transform());
}

Vec3 Rigidbody::MaskLinear(const Vec3& v) const {
    using RC = RigidbodyConstraints;
    // Frozen axes become zero and the others pass through: with FreezePositionY set, (1, 2, 3)
    // becomes (1, 0, 3).
    return {HasFlag(constraints, RC::FreezePositionX) ? 0.0f : v.x,
            HasFlag(constraints, RC::FreezePositionY) ? 0.0f : v.y,
            HasFlag(constraints, RC::FreezePositionZ) ? 0.0f : v.z};
}

Vec3 Rigidbody::MaskAngular(const Vec3& w) const {
    using RC = RigidbodyConstraints;
    return {HasFlag(constraints, RC::FreezeRotationX) ? 0.0f : w.x,
            HasFlag(constraints, RC::FreezeRotationY) ? 0.0f : w.y,
            HasFlag(constraints, RC::FreezeRotationZ) ? 0.0f : w.z};
}

Vec3 Rigidbody::velocity() const {
    if (kinematic_) return Vec3(0.0f);
    if (proxy_ && proxy_->rb) return V(proxy_->rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (kinematic_) return;
    const Vec3 masked = MaskLinear(v);
    if (proxy_ && proxy_->rb) {
        proxy_->rb->setLinearVelocity(Bt(masked));
        // Bullet does not move a sleeping body, so a new velocity has to wake it to have an
        // effect.
        proxy_->rb->activate(true);
    } else {
        velocity_ = masked;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (kinematic_) return Vec3(0.0f);
    if (proxy_ && proxy_->rb) return V(proxy_->rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (kinematic_) return;
    const Vec3 masked = MaskAngular(w);
    if (proxy_ && proxy_->rb) {
        proxy_->rb->setAngularVelocity(Bt(masked));
        proxy_->rb->activate(true);
    } else {
        angularVelocity_ = masked;
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    // The field is written even when the mode already matches, so that a differing value left in
    // it by a direct write is replaced.
    isKinematicField = value;
    if (kinematic_ == value) return;
    // This comes before kinematic_ changes, so whatever runs during the wake still sees the old
    // mode.
    if (Engine* e = Engine::CurrentOrNull()) e->dormancy().WakeNow(&dormant_);
    kinematic_ = value;
    velocity_ = Vec3(0.0f);
    angularVelocity_ = Vec3(0.0f);
    // Forces gathered in the old mode are dropped, or they could act after a later switch back to
    // dynamic.
    force_ = torque_ = angularAcceleration_ = pendingTorqueImpulse_ = Vec3(0.0f);
    if (!proxy_) return;
    // The Bullet body stays in use until the rebuild and the getters read it, so its velocities
    // are cleared as well.
    if (proxy_->rb) {
        proxy_->rb->setLinearVelocity(btVector3(0, 0, 0));
        proxy_->rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    proxy_->world->RequestRebuild(this);
}

Vec3 Rigidbody::position() const {
    if (proxy_ && proxy_->rb) {
        // Bullet's transform sits at the centre of mass, and ObjectPose turns it into the object's
        // pose. A target set by SetPosition does not show here until it has been applied to the
        // body.
        const btTransform pose = proxy_->ObjectPose(proxy_->rb->getWorldTransform());
        return V(pose.getOrigin());
    }
    return transform()->position();
}

Quat Rigidbody::rotation() const {
    if (proxy_ && proxy_->rb) {
        const btTransform pose = proxy_->ObjectPose(proxy_->rb->getWorldTransform());
        return Q(pose.getRotation());
    }
    return transform()->rotation();
}

void Rigidbody::SetPosition(const Vec3& p) {
    if (!proxy_) {
        transform()->SetPosition(p);
        return;
    }
    // Just the target is stored, so of several calls before it is applied the last one wins. The
    // teleport flag tells this apart from a kinematic MovePosition, which leaves the flag as it
    // is.
    proxy_->movePosition = true;
    proxy_->targetPosition = p;
    proxy_->teleport = true;
}

void Rigidbody::SetRotation(const Quat& q) {
    if (!proxy_) {
        transform()->SetRotation(q);
        return;
    }
    proxy_->moveRotation = true;
    proxy_->targetRotation = glm::normalize(q);
    proxy_->teleport = true;
}

void Rigidbody::MovePosition(const Vec3& p) {
    // For a dynamic body this is the same as SetPosition, teleport included.
    if (!kinematic_) {
        SetPosition(p);
        return;
    }
    if (!proxy_) {
        transform()->SetPosition(p);
        return;
    }
    proxy_->movePosition = true;
    proxy_->targetPosition = p;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!kinematic_) {
        SetRotation(q);
        return;
    }
    if (!proxy_) {
        transform()->SetRotation(q);
        return;
    }
    proxy_->moveRotation = true;
    // Normalized so that the stored target is a pure rotation even if the caller's quaternion has
    // drifted from unit length.
    proxy_->targetRotation = glm::normalize(q);
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (kinematic_) return;
    // The lower bound keeps the division for impulses finite when the mass is zero.
    const float m = std::max(mass, 1e-7f);
    btRigidBody* rb = proxy_ ? proxy_->rb.get() : nullptr;
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            // Scaled to a force so that both modes share one sum: an acceleration of 5 on a mass
            // of 2 adds 10.
            force_ += f * m;
            break;
        case ForceMode::Impulse:
            if (rb) {
                rb->applyCentralImpulse(Bt(f));
            } else {
                // Without a Bullet body the impulse is turned into velocity by hand: 6 on a mass
                // of 2 adds 3, with frozen axes left out.
                velocity_ += MaskLinear(f / m);
            }
            break;
        case ForceMode::VelocityChange:
            if (rb) {
                rb->setLinearVelocity(rb->getLinearVelocity() + Bt(MaskLinear(f)));
            } else {
                velocity_ += MaskLinear(f);
            }
            break;
    }
    WakeUp();
}

// The force is given in the body's own axes, and the rotation turns it into world axes.
void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody* rb = proxy_ ? proxy_->rb.get() : nullptr;
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            // Kept apart from torque_, because turning it into a torque takes the body's inertia
            // and not just its mass as in AddForce.
            angularAcceleration_ += t;
            break;
        case ForceMode::Impulse:
            if (rb) {
                rb->applyTorqueImpulse(Bt(t));
            } else {
                // The change of spin depends on the inertia too, so without a Bullet body the
                // impulse is stored and not added to angularVelocity_.
                pendingTorqueImpulse_ += t;
            }
            break;
        case ForceMode::VelocityChange:
            if (rb) {
                rb->setAngularVelocity(rb->getAngularVelocity() + Bt(MaskAngular(t)));
            } else {
                angularVelocity_ += MaskAngular(t);
            }
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode) {
    if (kinematic_) return;
    const Vec3 arm = worldPoint - worldCenterOfMass();
    // The mass-independent modes scale by the mass first, so the turning follows the inertia.
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Impulse:
            AddForce(f, mode);
            // The turning part is the arm crossed with the force: an arm of (1, 0, 0) and a force
            // of (0, 0, 10) give a torque of (0, -10, 0). A force through the centre of mass gives
            // none.
            AddTorque(glm::cross(arm, f), mode);
            break;
        case ForceMode::Acceleration:
            // The call repeats once in a mode handled above: an acceleration of 5 on a mass of 2
            // goes on as a force of 10.
            AddForceAtPosition(f * std::max(mass, 1e-7f), worldPoint, ForceMode::Force);
            break;
        case ForceMode::VelocityChange:
            AddForceAtPosition(f * std::max(mass, 1e-7f), worldPoint, ForceMode::Impulse);
            break;
    }
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    // The spin adds its cross product with the arm: turning at (0, 0, 2), a point 3 along x from
    // the centre gains (0, 6, 0).
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::Sleep() {
    if (!proxy_ || !proxy_->rb || kinematic_) return;
    btRigidBody& rb = *proxy_->rb;
    // Clearing the velocities keeps the body from carrying on with its old motion when it wakes.
    // Forces already gathered in force_ and torque_ are not cleared.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (proxy_ && proxy_->world) proxy_->world->WakeBody(this);
}

bool Rigidbody::IsSleeping() const {
    // A kinematic body reports false here even while it is dormant.
    return proxy_ && proxy_->rb && !kinematic_ &&
           proxy_->rb->getActivationState() == ISLAND_SLEEPING;
}

Vec3 Rigidbody::centerOfMass() const {
    // Although const, this may build waiting shapes and bodies, so that the answer reflects recent
    // collider changes. It runs before the test for rb because the build can create it.
    if (proxy_ && proxy_->world) proxy_->world->BuildPending();
    if (proxy_ && proxy_->rb) return V(proxy_->com.getOrigin());
    return customCenterOfMass_ ? customCenter_ : Vec3(0.0f);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // With a Bullet body present this reads the centre as last built and does not trigger waiting
    // work; the fallback does so through centerOfMass.
    if (proxy_ && proxy_->rb) return V(proxy_->rb->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * centerOfMass();
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    customCenterOfMass_ = true;
    customCenter_ = local;
    // The new centre reaches the Bullet body with the rebuild, which the next call to centerOfMass
    // can bring about.
    if (proxy_) proxy_->world->RequestRebuild(this);
}

void Rigidbody::ResetCenterOfMass() {
    // customCenter_ keeps its old value, which no longer counts once the flag is off.
    customCenterOfMass_ = false;
    if (proxy_) proxy_->world->RequestRebuild(this);
}

}  // namespace zelvo::engine
