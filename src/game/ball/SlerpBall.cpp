/*
 * Moves the object between two scene points, timed from the moment Start stores the clock. Each
 * frame the elapsed fraction picks a point on a curve about a computed centre; if either end is
 * missing, the object stays put.
 */
#include "game/ball/SlerpBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

using engine::Vec3;

namespace {

// Spherical interpolation of two vectors: the direction turns at a steady rate through the
// angle between them while the length changes linearly.
Vec3 SlerpVector(const Vec3& a, const Vec3& b, float t) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A vector of near-zero length has no usable direction to divide out, so this case blends
    // linearly.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vec3 na = a / la;
    const Vec3 nb = b / lb;
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f));
    const float length = la + (lb - la) * t;
    // Nearly parallel vectors give no usable cross product for an axis.
    if (angle < 1e-5f) return na * length;
    Vec3 axis = glm::cross(na, nb);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any perpendicular axis serves.
        axis = glm::cross(na, std::abs(na.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
    }
    const engine::Quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return (turn * na) * length;
}

}  // namespace

ZELVO_COMPONENT(SlerpBall, engine::Component) { ZELVO_FIELDS(sunrise, sunset, journeyTime); }

void SlerpBall::Start() { startTime_ = engine::Time::time(); }

void SlerpBall::Update() {
    const engine::Transform* from = SceneData::Require(*this, sunrise, "sunrise");
    const engine::Transform* to = SceneData::Require(*this, sunset, "sunset");
    if (!from || !to) return;
    const Vec3 c = (from->position() + to->position()) * 0.8f + Vec3(0.0f, 0.5f, 0.0f);
    const float f = std::clamp((engine::Time::time() - startTime_) / journeyTime, 0.0f, 1.0f);
    // SlerpVector turns about the origin, so both ends are taken relative to c and c is added
    // back.
    transform()->SetPosition(SlerpVector(from->position() - c, to->position() - c, f) + c);
}

}  // namespace zelvo::game
