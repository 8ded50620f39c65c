#pragma once
// A marker component placed on camera set-ups in scene data; it has no behaviour.
#include "engine/core/Component.h"

namespace zelvo::game {

class OnEnableCamSet : public engine::Component {};

}  // namespace zelvo::game
