/*
 * Builds the Bullet shape of a capsule from the component's fields and answers whether a world
 * point lies inside it. Both paths size the capsule through Dimensions, so the solid and the
 * inside test agree under the same scale. BuildShape notes the field values it used, and
 * ShapeOutdated compares them with the current ones.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsMath.h"

namespace zelvo::engine {

ZELVO_COMPONENT(CapsuleCollider, Collider) { ZELVO_FIELDS(center, radius, height, direction); }

void CapsuleCollider::Dimensions(const Vec3& scale, int axis, float& r, float& halfLine) const {
    const Vec3 s = glm::abs(scale);
    const float across = axis == 0   ? std::max(s.y, s.z)
                         : axis == 1 ? std::max(s.x, s.z)
                                     : std::max(s.x, s.y);
    r = std::abs(radius) * across;
    // Caps count towards the height, so r comes off each half: radius 0.5 and height 2 at scale 1
    // leave 0.5. A capsule too short for its caps gets 0 and becomes a sphere.
    halfLine = std::max(0.0f, 0.5f * std::abs(height) * s[axis] - r);
}

Collider::ShapeResult CapsuleCollider::BuildShape(PhysicsWorld&, const ShapeRequest& request) {
    builtCenter_ = center;
    builtRadius_ = radius;
    builtHeight_ = height;
    builtDirection_ = direction;
    ShapeResult out;
    if (direction < 0 || direction > 2) {
        spdlog::error("CapsuleCollider on {}: direction {} is not 0 (X), 1 (Y) or 2 (Z)",
                      gameObject()->Path(), direction.get());
        return out;
    }
    float r = 0.0f;
    float halfLine = 0.0f;
    Dimensions(request.scale, direction, r, halfLine);
    // Written as a negated test so that a NaN radius is refused along with a tiny one.
    if (!(r > 1e-5f)) return out;
    if (direction == 0) {
        // Bullet's capsules take the distance between the cap centres, not the total height.
        out.shape = std::make_unique<btCapsuleShapeX>(r, 2.0f * halfLine);
    } else if (direction == 1) {
        out.shape = std::make_unique<btCapsuleShape>(r, 2.0f * halfLine);
    } else {
        out.shape = std::make_unique<btCapsuleShapeZ>(r, 2.0f * halfLine);
    }
    // Cylinder plus the two caps, which together make one sphere.
    out.volume = math::kPi * r * r * (2.0f * halfLine + 4.0f / 3.0f * r);
    out.innerRadius = r;
    return out;
}

bool CapsuleCollider::ShapeOutdated() const {
    return !SameBits(builtCenter_, center) || builtRadius_ != radius || builtHeight_ != height ||
           builtDirection_ != direction;
}

bool CapsuleCollider::ContainsWorldPoint(const Vec3& point) const {
    if (direction < 0 || direction > 2) return false;
    const Transform* t = transform();
    float r = 0.0f;
    float halfLine = 0.0f;
    Dimensions(t->lossyScale(), direction, r, halfLine);
    const Vec3 c = t->TransformPoint(center);
    Vec3 axis(0.0f);
    axis[direction] = 1.0f;
    axis = t->rotation() * axis;
    const Vec3 d = point - c;
    // Clamping gives the nearest point of the core segment; the point is inside when it is closer
    // to that than r, the surface itself excluded.
    const float along = std::clamp(glm::dot(d, axis), -halfLine, halfLine);
    const Vec3 off = d - axis * along;
    return glm::dot(off, off) < r * r;
}

}  // namespace zelvo::engine
