#pragma once
// What a Bullet collision object stands for (its user pointer): one collider, or a body
// whose compound shape's children are colliders.
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace zelvo::engine {

class Collider;
class Rigidbody;

struct ObjectRecord {
    Collider* collider = nullptr;                      // the collider of a one-shape object
    const std::vector<Collider*>* children = nullptr;  // compound child index -> collider
    Rigidbody* body = nullptr;  // the body it belongs to (also set for a body's triggers)
    bool trigger = false;
    bool dynamic = false;  // a body that is not kinematic
    int layer = 0;
    float maxLinearSpeed = 0.0f;
    float maxAngularSpeed = 0.0f;
    // Faces of a static mesh piece whose edge is continued by a flatter neighbouring
    // surface: triangle index -> that surface's normal (the piece's local axes).
    const std::unordered_map<int, Vec3>* coveredFaces = nullptr;

    Collider* ColliderFor(int childIndex) const {
        if (!children) return collider;
        if (childIndex >= 0 && childIndex < static_cast<int>(children->size()))
            return (*children)[static_cast<std::size_t>(childIndex)];
        return children->empty() ? nullptr : children->front();
    }
};

}  // namespace zelvo::engine
