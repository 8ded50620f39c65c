#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/MeshShapeData.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace zelvo::engine {

ZELVO_COMPONENT(BoxCollider, Collider) { ZELVO_FIELDS(center, size); }

Collider::ShapeResult BoxCollider::BuildShape(PhysicsWorld& world, const ShapeRequest& request) {
    builtCenter_ = center;
    builtSize_ = size;
    ShapeResult out;
    const Vec3 half = glm::abs(size.get()) * request.scale * 0.5f;
    if (!(half.x > 1e-5f && half.y > 1e-5f && half.z > 1e-5f)) return out;
    out.volume = 8.0f * half.x * half.y * half.z;
    out.innerRadius = std::min({half.x, half.y, half.z});
    if (request.triangleMesh) {
        out.mesh = world.meshCache().Box(half);
        out.shape = out.mesh->NewInstanceShape();
        return out;
    }
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin lies inside a box; keep it well inside thin boxes.
    box->setMargin(std::min(0.04f, 0.2f * out.innerRadius));
    out.shape = std::move(box);
    return out;
}

bool BoxCollider::ShapeOutdated() const {
    return !SameBits(builtCenter_, center) || !SameBits(builtSize_, size);
}

bool BoxCollider::ContainsWorldPoint(const Vec3& point) const {
    const Transform* t = transform();
    const Vec3 local = t->InverseTransformPoint(point) - center.get();
    const Vec3 half = glm::abs(size.get()) * 0.5f;
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
}

}  // namespace zelvo::engine
