#pragma once
// A delayed switch with undo: each activation shows the On objects OnDelay seconds (game time)
// later and hides the Off objects OffDelay seconds later (each part only when its Just flag is
// set); deactivation cancels what is pending and puts both lists back, so every activation
// starts from the same picture. Courses build timed doors and bridges from it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::game {

class ObjectOnOff : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> On;
    std::vector<engine::Ref<engine::GameObject>> Off;
    float OnDelay = 0.0f;
    float OffDelay = 0.0f;
    bool JustOn = false;
    bool JustOff = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task ShowOnLater();
    engine::Task HideOffLater();
};

}  // namespace zelvo::game
