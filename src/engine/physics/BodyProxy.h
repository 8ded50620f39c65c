#pragma once
// The physics world's state for one registered Rigidbody (owned by the body).
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ObjectRecord.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TransformWatch.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace zelvo::engine {

class Collider;
class PhysicsWorld;

struct BodyProxy {
    BodyProxy();
    ~BodyProxy();

    PhysicsWorld* world = nullptr;
    std::size_t index = 0;
    std::uint64_t serial = 0;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;  // stands in when the body has no solid shape
    std::vector<Collider*> solids;            // compound child order
    std::vector<Collider*> triggers;          // trigger colliders that move with the body
    ObjectRecord record;
    bool rebuild = true;
    bool inWorld = false;
    btTransform com;  // centre-of-mass frame in the object's frame
    btTransform comInverse;
    bool comIsIdentity = true;  // the usual case: spares the frame products every step

    // The object's pose from the simulated (centre-of-mass) pose, and back.
    btTransform ObjectPose(const btTransform& body) const {
        return comIsIdentity ? body : body * comInverse;
    }
    btTransform BodyPose(const btTransform& object) const {
        return comIsIdentity ? object : object * com;
    }

    TransformWatch watch;
    bool maybeMoved = true;  // its transform or an ancestor was written since the last check
    bool builtKinematic = false;
    float builtMass = -1.0f;
    RigidbodyConstraints builtConstraints = RigidbodyConstraints::None;
    bool builtUseGravity = false;
    Vec3 builtGravity{0.0f};
    float builtDrag = -1.0f;
    float builtAngularDrag = -1.0f;
    float builtDt = -1.0f;
    CollisionDetectionMode builtDetection = CollisionDetectionMode::Discrete;
    float innerRadius = 0.0f;

    bool movePosition = false;  // MovePosition/SetPosition pending for the next step
    bool moveRotation = false;
    bool teleport = false;  // the pending pose is a teleport, not a kinematic move
    Vec3 targetPosition{0.0f};
    Quat targetRotation{1, 0, 0, 0};
    Vec3 preStepVelocity{0.0f};
    bool movedThisStep = false;     // a kinematic move or teleport was applied this step
    bool activeBeforeStep = false;  // awake when the step began
    // Asleep with its part of the world (DormantBody): out of Bullet's step, its triggers'
    // poses not refreshed.
    bool dormant = false;
    // Fell asleep with a write of its own part of the world still to apply: the next step
    // applies it, then Bullet puts it to sleep.
    bool sleepAfterStep = false;
    // Out of pose interpolation's work (PoseInterpolation::Rest) since a step that did not
    // move it; `restFrom` is its pose before a move the coming step applies.
    bool resting = false;
    bool restFromSet = false;
    Vec3 restFrom{0.0f};
    Quat restFromRot{1, 0, 0, 0};
};

}  // namespace zelvo::engine
