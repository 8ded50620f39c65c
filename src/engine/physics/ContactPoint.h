#pragma once
// One point of a solid contact, as seen by the component that receives the notification.
#include "engine/math/Math.h"

namespace zelvo::engine {

class Collider;

struct ContactPoint {
    Vec3 point{0.0f};         // world position, midway between the two surfaces
    Vec3 normal{0.0f};        // unit, from the other collider towards this one
    float separation = 0.0f;  // negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace zelvo::engine
