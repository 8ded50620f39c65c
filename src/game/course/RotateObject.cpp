/*
 * Applies a fixed quarter turn on each update, so four updates bring the object back to where it
 * began.
 */
#include "game/course/RotateObject.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace zelvo::game {

ZELVO_COMPONENT(RotateObject, engine::Component) {}

void RotateObject::Update() { transform()->Rotate(engine::Vec3(0.0f, 90.0f, 0.0f)); }

}  // namespace zelvo::game
