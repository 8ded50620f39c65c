#pragma once
// The result of a ray cast against the colliders of the physics world.
#include "engine/math/Math.h"

namespace zelvo::engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // unit surface normal, facing the ray's origin
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace zelvo::engine
