/*
 * Applies the component macro to TouchPad, which has no members.
 */
#include "engine/input/TouchPad.h"

#include "engine/core/Reflection.h"

namespace zelvo::engine {

ZELVO_COMPONENT(TouchPad, Component) {}

}  // namespace zelvo::engine
