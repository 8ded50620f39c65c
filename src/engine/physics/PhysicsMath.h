#pragma once
// Conversions between the engine's and Bullet's vectors and poses, and the small rules the
// physics module's parts share (sleep thresholds, drag as damping, surface materials).
// Internal to the physics folder.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace zelvo::engine {

// A kinematic body whose Transform jumps further than this in one step is teleported
// rather than moved, so that a respawn does not fling what touches it.
inline constexpr float kKinematicJump = 1.0f;
inline constexpr float kSleepLinear = 0.05f;
inline constexpr float kSleepAngular = 0.05f;

inline btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion Bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat Q(const btQuaternion& q) { return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z())); }
inline btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(Bt(q), Bt(p)); }

// Bit-for-bit equality, as glm's operators compare floats, without their memcmp calls: shape
// fields are compared for every collider every step.
inline bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool SameBits(const Vec3& a, const Vec3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

inline bool NearlyIdentity(const Quat& q) { return std::abs(std::abs(q.w) - 1.0f) < 1e-6f; }

// Bullet's damping d multiplies the velocity by (1 - d)^dt each step; this d makes that
// factor 1 / (1 + drag * dt) for the step length in use.
inline float DampingFor(float drag, float dt) {
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
    const double keep = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

inline void ApplyMaterial(btCollisionObject& o, const PhysicMaterial& m, bool round) {
    o.setFriction(m.dynamicFriction);
    o.setRestitution(m.bounciness);
    o.setRollingFriction(round ? m.rollingFriction : 0.0f);
    o.setSpinningFriction(round ? m.rollingFriction : 0.0f);
}

}  // namespace zelvo::engine
