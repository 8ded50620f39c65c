#pragma once
// A simulated body: its object's pose follows the simulation (dynamic) or drives it
// (kinematic). Colliders on the object and its children (down to the next Rigidbody) make
// up its shape; the centre of mass is the volume-weighted centre of those shapes.
//
// Drag: every physics step the velocity is multiplied by 1 / (1 + drag * dt) and the
// angular velocity by 1 / (1 + angularDrag * dt), after the step's forces and gravity.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/DormantBody.h"

namespace zelvo::engine {

struct BodyProxy;
class PhysicsWorld;

enum class ForceMode {
    Force = 0,           // continuous, divided by the mass
    Impulse = 1,         // instant change of momentum, divided by the mass
    VelocityChange = 2,  // instant change of velocity, mass ignored
    Acceleration = 5,    // continuous, mass ignored
};

// Freezes are per world axis.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Continuous modes sweep the body's motion each step so that it cannot pass through thin
// geometry (the ball at speed); they cost more than Discrete.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Scene fields; changes take effect at the next physics step.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematicField = false;  // scene field "isKinematic"; use SetIsKinematic in code
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f;  // radians per second
    float maxLinearVelocity = 1e16f;  // metres per second
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);
    void SetMass(float m) { mass = m; }

    // A kinematic body is moved by MovePosition/MoveRotation or its Transform, ignores
    // forces and has no velocity. Switching either way keeps the body where it is and
    // zeroes its velocities.
    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool value);

    // The object's pose as the simulation has it.
    Vec3 position() const;
    Quat rotation() const;
    // Teleports at the next step (a dynamic body keeps its velocity).
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    // Kinematic: moves there during the next step, so that bodies on it are carried and
    // pushed. Dynamic: the same as SetPosition/SetRotation.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Centre of mass in the object's local axes (unscaled), and in the world.
    Vec3 centerOfMass() const;
    Vec3 worldCenterOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();

    void OnEnable() override;
    void OnDisable() override;

    // Asleep far from the game's focus (kinematic bodies only; see DormantBody).
    bool dormant() const { return dormant_.asleep(); }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class DormantBody;
    Vec3 MaskLinear(const Vec3& v) const;
    Vec3 MaskAngular(const Vec3& w) const;

    bool kinematic_ = false;
    Vec3 velocity_{0.0f};  // while not in the simulation
    Vec3 angularVelocity_{0.0f};
    Vec3 force_{0.0f};  // continuous forces of the coming step, world axes
    Vec3 torque_{0.0f};
    Vec3 angularAcceleration_{0.0f};   // torques of mode Acceleration
    Vec3 pendingTorqueImpulse_{0.0f};  // torque impulses given before the body was built
    bool customCenterOfMass_ = false;
    Vec3 customCenter_{0.0f};
    std::unique_ptr<BodyProxy> proxy_;
    DormantBody dormant_{*this};
};

}  // namespace zelvo::engine
