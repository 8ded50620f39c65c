#pragma once
// An animation-event relay: animation clips call Action with a text, and only the text equal
// to EventString invokes AnimEvent, so one clip can drive several relays on one object.
#include <string>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"

namespace zelvo::game {

class ActionEvent : public engine::Component {
public:
    std::string EventString;
    engine::ActionList AnimEvent;

    void Action(const std::string& a);
};

}  // namespace zelvo::game
