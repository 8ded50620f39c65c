#pragma once
// Picks one of two finish-gate variants (children 1 and 2) each time it becomes active.
#include "engine/core/Component.h"

namespace zelvo::game {

class FinishGateSelector : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace zelvo::game
