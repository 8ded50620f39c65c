/*
 * Registers the component and its one field; it has no logic.
 */
#include "game/course/Index.h"

#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(Index, engine::Component) { ZELVO_FIELDS(index); }

}  // namespace zelvo::game
