/*
 * Wraps yaw differences to the short way round and places a camera behind a pivot, on a horizontal
 * circle around it.
 */
#include "game/camera/FollowMath.h"

#include <cmath>

namespace zelvo::game::follow {

float AngleDifference(float a, float b) {
    const float d = b - a;
    // From 350 to 10, d is -340 and floor gives -1, so r is 20; from 0 to 190 the result is -170.
    float r = d - 360.0f * std::floor(d / 360.0f);
    r = engine::math::Clamp(r, 0.0f, 360.0f);  // rounding can land on 360 exactly
    return r > 180.0f ? r - 360.0f : r;
}

float AngleBlend(float a, float b, float s) {
    return a + AngleDifference(a, b) * engine::math::Clamp01(s);
}

engine::Vec3 Behind(const engine::Vec3& pivot, float yaw, float distance) {
    return pivot - engine::math::Euler(0.0f, yaw, 0.0f) * engine::math::kForward * distance;
}

void SnapBehind(engine::Transform& camera, const engine::Transform& pivot, float distance,
                float height) {
    const engine::Vec3 at = pivot.position();
    engine::Vec3 p = Behind(at, pivot.eulerAngles().y, distance);
    // Behind keeps the pivot's own height, so the height is set afterwards.
    p.y = at.y + height;
    camera.SetPosition(p);
    camera.LookAt(at);
}

}  // namespace zelvo::game::follow
