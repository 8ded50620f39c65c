#pragma once
// Static facade over the current engine's physics world: ray casts, gravity, the layer
// collision matrix. Plain ray casts skip the "Ignore Raycast" layer and trigger colliders.
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace zelvo::engine {

enum class QueryTriggerInteraction {
    UseGlobal = 0,  // Physics::queriesHitTriggers() decides (false unless set)
    Ignore = 1,
    Collide = 2,
};

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 1 << Layers::kIgnoreRaycast;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance, LayerMask layerMask,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(origin, direction, hit, maxDistance, layerMask.value, triggers);
    }
    // Every collider the ray crosses, once each, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // (0, -9.81, 0) unless set.
    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    // Layer collision matrix: colliders on two ignoring layers neither touch nor trigger.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
};

}  // namespace zelvo::engine
