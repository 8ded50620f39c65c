#pragma once
// The cut-scene skip: while its director plays, the registry's skip button is shown and stops
// it. Each activation subscribes again to the director's "played" and "stopped" (nothing
// unsubscribes), so the handlers also run while this component is inactive, once per
// subscription; they end with this component.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class TimelinePlayer;
}

namespace zelvo::game {

class TimelineManager : public engine::Component {
public:
    engine::Ref<engine::TimelinePlayer> director;

    void OnEnable() override;
    void StopTimeline();

private:
    void OnPlayed(engine::TimelinePlayer* player);
    void OnStopped(engine::TimelinePlayer* player);
};

}  // namespace zelvo::game
