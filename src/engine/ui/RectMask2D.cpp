/*
 * Sets up reflection for the mask component, which has no fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/Reflection.h"

namespace zelvo::engine {

ZELVO_COMPONENT(RectMask2D, Component) {}

}  // namespace zelvo::engine
