#pragma once
// Event lists around an activation: OnEnableInstant at once, EnableDelay `delay` seconds of
// game time later (unless the object is deactivated first), DisableEvent on deactivation.
// Chained on two objects that switch each other it makes a cycle.
#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace zelvo::game {

class OnEnableDelay : public engine::Component {
public:
    float delay = 0.0f;
    engine::ActionList OnEnableInstant;
    engine::ActionList EnableDelay;
    engine::ActionList DisableEvent;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task Delayed();
};

}  // namespace zelvo::game
