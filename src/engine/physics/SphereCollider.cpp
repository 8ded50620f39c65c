/*
 * Builds a Bullet sphere from the collider's radius and tests points against a world radius found
 * by the same scaling rule. BuildShape records the values it used, and ShapeOutdated compares them
 * later to tell when they have changed.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsMath.h"

namespace zelvo::engine {

ZELVO_COMPONENT(SphereCollider, Collider) { ZELVO_FIELDS(center, radius); }

namespace {
float MaxAxis(const Vec3& s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }
}  // namespace

Collider::ShapeResult SphereCollider::BuildShape(PhysicsWorld&, const ShapeRequest& request) {
    // Recorded before the early return, so a radius too small for a shape does not keep reading as
    // outdated.
    builtCenter_ = center;
    builtRadius_ = radius;
    ShapeResult out;
    const float r = std::abs(radius) * MaxAxis(request.scale);
    // Negated so that a NaN radius is turned away as well.
    if (!(r > 1e-5f)) return out;
    out.shape = std::make_unique<btSphereShape>(r);
    out.volume = 4.0f / 3.0f * math::kPi * r * r * r;
    out.innerRadius = r;
    return out;
}

bool SphereCollider::ShapeOutdated() const {
    return !SameBits(builtCenter_, center) || builtRadius_ != radius;
}

bool SphereCollider::ContainsWorldPoint(const Vec3& point) const {
    const Transform* t = transform();
    const Vec3 c = t->TransformPoint(center);
    const float r = std::abs(radius) * MaxAxis(t->lossyScale());
    const Vec3 d = point - c;
    return glm::dot(d, d) < r * r;
}

}  // namespace zelvo::engine
