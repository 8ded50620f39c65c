/*
 * Follows the play pivot without position smoothing, gated by the main follow camera's startMove
 * and mode. Start snaps into place, and each physics step then blends yaw and height from the
 * camera's current pose, so no other motion state is carried between steps. Without a target both
 * do nothing.
 */
#include "game/camera/SmoothFollow_new.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ball/Ball.h"
#include "game/camera/FollowMath.h"
#include "game/camera/SmoothFollow.h"

namespace zelvo::game {

using engine::Transform;
using engine::Vec3;
namespace math = engine::math;

namespace {
// Bit numbers for missing_, so each reference is reported on its own.
enum Missing { kSfRef, kBallRef };
}  // namespace

engine::Ref<SmoothFollow_new> SmoothFollow_new::Instance;

ZELVO_COMPONENT(SmoothFollow_new, engine::Component) {
    ZELVO_FIELDS(SF_Ref, Ball_Ref, target, distance, height, rotationDamping, heightDamping,
                 dummyMultiplier, Vel);
}

// A later Awake replaces the earlier instance.
void SmoothFollow_new::Awake() { Instance = this; }

void SmoothFollow_new::Start() {
    if (!target) return;  // an absent pivot is allowed here: the follower just waits
    follow::SnapBehind(*transform(), *target, distance, height);
}

void SmoothFollow_new::FixedUpdate() {
    if (!target) return;
    if (!missing_.Check(static_cast<bool>(SF_Ref), kSfRef, *this, "SmoothFollow_new", "SF_Ref"))
        return;
    if (!SF_Ref->startMove || SF_Ref->currntMode != mode::GamePlay) return;
    if (!missing_.Check(static_cast<bool>(Ball_Ref), kBallRef, *this, "SmoothFollow_new",
                        "Ball_Ref"))
        return;

    const float dt = engine::Time::fixedDeltaTime();
    // Same scaling as the main camera's play mode: speed 2 gives 0.8, and the cap is 1.2.
    dummyMultiplier = std::min(Ball_Ref->BallSpeedvalue, 3.0f) / 2.5f;
    Transform* cam = transform();
    const float currentHeight = cam->position().y;
    const Vec3 pivot = target->position();
    const float yaw = follow::AngleBlend(cam->eulerAngles().y, target->eulerAngles().y,
                                         rotationDamping * dummyMultiplier * dt);
    const float h = math::Clamp01(heightDamping * dt);
    Vec3 p = follow::Behind(pivot, yaw, distance);
    // Only the height eases here; horizontally the camera is at full distance at once.
    p.y = currentHeight + (pivot.y + height - currentHeight) * h;
    cam->SetPosition(p);
    cam->LookAt(pivot);
}

}  // namespace zelvo::game
