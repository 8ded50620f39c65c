#pragma once
// The follow cameras' own angle rules (degrees) and the "behind the pivot" placement.
// The angle difference is written out here rather than taken from the engine because the
// cameras' turning is defined by exactly this formula, including its +180 boundary.
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace zelvo::game::follow {

// Short-way difference from a to b, in (-180, 180].
float AngleDifference(float a, float b);
// a + AngleDifference(a, b) * clamp(s, 0, 1): always turns the short way.
float AngleBlend(float a, float b, float s);
// pivot − (forward turned by `yaw` about the vertical axis) × distance.
engine::Vec3 Behind(const engine::Vec3& pivot, float yaw, float distance);
// Puts `camera` `distance` behind `pivot` along the pivot's yaw, `height` above it, looking
// at it.
void SnapBehind(engine::Transform& camera, const engine::Transform& pivot, float distance,
                float height);

}  // namespace zelvo::game::follow
