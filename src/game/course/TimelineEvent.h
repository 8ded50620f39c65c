#pragma once
// A cut-scene with events: activation invokes TimelineStartEvent and shows the registry's
// skip button (which then stops the director); deactivation invokes TimelineEndEvent and
// hides the button.
#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class TimelinePlayer;
}

namespace zelvo::game {

class TimelineEvent : public engine::Component {
public:
    engine::Ref<engine::TimelinePlayer> director;
    engine::ActionList TimelineStartEvent;
    engine::ActionList TimelineEndEvent;

    void OnEnable() override;
    void OnDisable() override;
    void StopTimeline();
};

}  // namespace zelvo::game
