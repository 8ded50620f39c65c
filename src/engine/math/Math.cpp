/*
 * Provides the engine's rotation, angle, interpolation and smoothing helpers on top of glm. Angles
 * are in degrees at the interface and converted to radians only around glm and trigonometric
 * calls. The functions keep no state; SmoothDamp's velocity belongs to the caller, who must pass
 * the same variable on each step. Many helpers build on Clamp01, DeltaAngle and Normalized, so a
 * change to their edge cases spreads widely.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvo::engine::math {

Quat Euler(const Vec3& d) {
    const Quat rx = glm::angleAxis(d.x * kDeg2Rad, kRight);
    const Quat ry = glm::angleAxis(d.y * kDeg2Rad, kUp);
    const Quat rz = glm::angleAxis(d.z * kDeg2Rad, kForward);
    // Applied to a vector, this turns about z first, then x, then y. EulerAngles relies on the
    // same order.
    return ry * rx * rz;
}

namespace {
float Wrap360(float deg) {
    // fmod keeps the sign, so -90 becomes 270. Values within 1e-4 of a full turn snap to 0, so
    // rounding noise does not show as almost 360.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vec3 EulerAngles(const Quat& qIn) {
    // Rotation matrix of Ry * Rx * Rz; solve for x first (it is the middle rotation).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]. Row 1, col 2 holds -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        // Both arguments carry the factor cos(x), which cancels in atan2. Near 90 degrees of x it
        // vanishes, hence the other branch.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    Vec3 f = Normalized(forwardIn);
    // A zero forward was normalized to zero and has no direction, so no rotation is returned.
    if (glm::dot(f, f) < kEpsilon) return kIdentity;
    Vec3 r = glm::cross(upIn, f);
    if (glm::dot(r, r) < kEpsilon) {
        // Looking straight along up: pick any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    // Up is rebuilt from the other two axes, so upIn is only a hint and need not be perpendicular
    // to forward.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The cap at 1
    // keeps acos valid.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const Vec3& a, const Vec3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Returning here also avoids dividing by a zero angle. With 90 degrees to go and a limit of
    // 30, the factor is 1/3.
    if (angle < 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// If lo is above hi, the result is lo.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works for a falling range too: from 10 to 0, the value 4 gives 0.6. An empty range gives 0.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upward: -30 with length 360 gives 330. The clamp
    // catches rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
float DeltaAngle(float current, float target) {
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    // The result is the shorter way round.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped, so it can leave the 0 to 360 range while approaching the target.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Game Programming Gems 4, ch. 1.10: a critically damped spring.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of e to the power -x.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float original = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; original keeps the true target for the overshoot
    // test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // If the step reached or passed the true target, the value stops there and the velocity
    // becomes 0.
    if ((original - current > 0.0f) == (output > original)) {
        output = original;
        velocity = deltaTime > 0 ? (output - original) / deltaTime : 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    // Moves the target to the equivalent angle nearest current, so the smoothing never goes the
    // long way round.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& targetIn, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - targetIn;
    const Vec3 original = targetIn;
    // Limits the length of the whole vector, so the direction is kept, unlike clamping each axis.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    const Vec3 target = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vec3 output = target + (change + temp) * exp;
    // The dot product is positive once output lies beyond the target along the direction of
    // travel.
    if (glm::dot(original - current, output - original) > 0.0f) {
        output = original;
        velocity = deltaTime > 0 ? (output - original) / deltaTime : Vec3(0.0f);
    }
    return output;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len < kEpsilon) return target;
    return current + d / len * maxDistance;
}
Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float len2 = glm::dot(v, v);
    // Squared lengths are compared first, so the root is taken only when v must be shortened.
    if (len2 > maxLength * maxLength && len2 > 0.0f) return v / std::sqrt(len2) * maxLength;
    return v;
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    const float n2 = glm::dot(normal, normal);
    if (n2 < kEpsilon) return v;
    // Dividing by the squared length means the normal need not be a unit vector.
    return v - normal * (glm::dot(v, normal) / n2);
}
float Magnitude(const Vec3& v) { return glm::length(v); }
Vec3 Normalized(const Vec3& v) {
    const float len = glm::length(v);
    // Very short vectors become zero instead of being blown up by the division; LookRotation
    // depends on this.
    return len > 1e-5f ? v / len : Vec3(0.0f);
}
Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace zelvo::engine::math
