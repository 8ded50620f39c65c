/*
 * Adds a small rotation every frame, scaled by the frame time so that the tumbling rate does not
 * depend on the frame rate.
 */
#include "game/course/RotateAnimation.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zelvo::game {

ZELVO_COMPONENT(RotateAnimation, engine::Component) {}

void RotateAnimation::Update() {
    transform()->Rotate(engine::Vec3(15.0f, 30.0f, 45.0f) * engine::Time::deltaTime());
}

}  // namespace zelvo::game
