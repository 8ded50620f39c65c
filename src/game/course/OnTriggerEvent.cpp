/*
 * Registers the marker component, with no fields and no operations.
 */
#include "game/course/OnTriggerEvent.h"

#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(OnTriggerEvent, engine::Component) {}

}  // namespace zelvo::game
