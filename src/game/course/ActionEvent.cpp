/*
 * Invokes the event list only on an exact, case-sensitive match; other texts are dropped without a
 * report.
 */
#include "game/course/ActionEvent.h"

#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(ActionEvent, engine::Component) {
    ZELVO_FIELDS(EventString, AnimEvent);
    ZELVO_OPS(Action);
}

void ActionEvent::Action(const std::string& a) {
    if (a == EventString) AnimEvent.Invoke();
}

}  // namespace zelvo::game
