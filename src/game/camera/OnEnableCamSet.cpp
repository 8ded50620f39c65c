/*
 * Registers the marker component without fields or operations for scene data.
 */
#include "game/camera/OnEnableCamSet.h"

#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(OnEnableCamSet, engine::Component) {}

}  // namespace zelvo::game
