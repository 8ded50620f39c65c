#pragma once
// Delay seconds (game time) after each activation, hides Target, or its own object when no
// target is set.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::game {

class DisableObj : public engine::Component {
public:
    float Delay = 0.0f;
    engine::Ref<engine::GameObject> Target;  // may be empty

    void OnEnable() override;

private:
    engine::Task HideLater();
};

}  // namespace zelvo::game
