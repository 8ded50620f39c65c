#pragma once
// A follower that chases a target at `speed` units per second (never more than one unit a
// frame), then copies its pose into its rigid body so triggers see it where it is drawn. The
// course progress bar's object follows the ball this way.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace zelvo::engine {
class Rigidbody;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class ReachDestination : public engine::Component {
public:
    engine::Vec3 destination{0.0f};  // kept for the scene data; not used
    engine::Ref<engine::Transform> TargetObj;
    engine::Vec3 Dir{0.0f};  // last direction to the target
    float speed = 2.0f;
    engine::Ref<engine::Rigidbody> rb;

    void Update() override;
    void ChaseTarget();

    static constexpr float kStillDistance = 1e-5f;
};

}  // namespace zelvo::game
