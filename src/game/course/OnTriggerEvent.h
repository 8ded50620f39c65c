#pragma once
// An empty marker some scenes carry; it does nothing.
#include "engine/core/Component.h"

namespace zelvo::game {

class OnTriggerEvent : public engine::Component {};

}  // namespace zelvo::game
