#include "game/course/TimelineEvent.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Reflection.h"
#include "game/course/CutSceneSkip.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(TimelineEvent, engine::Component) {
    ZELVO_FIELDS(director, TimelineStartEvent, TimelineEndEvent);
    ZELVO_OPS(StopTimeline);
}

void TimelineEvent::OnEnable() {
    TimelineStartEvent.Invoke();
    const engine::Ref<TimelineEvent> self(this);
    CutSceneSkip::Show(*this, [self] {
        if (TimelineEvent* e = self.Get()) e->StopTimeline();
    });
}

void TimelineEvent::OnDisable() {
    TimelineEndEvent.Invoke();
    CutSceneSkip::Hide();
}

void TimelineEvent::StopTimeline() {
    if (engine::TimelinePlayer* player = SceneData::Require(*this, director, "director")) {
        player->Stop();
    }
    CutSceneSkip::Hide();
}

}  // namespace zelvo::game
