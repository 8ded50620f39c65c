#include "game/course/TimelineManager.h"

#include <spdlog/spdlog.h>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Reflection.h"
#include "game/course/CutSceneSkip.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(TimelineManager, engine::Component) {
    ZELVO_FIELDS(director);
    ZELVO_OPS(StopTimeline);
}

void TimelineManager::OnEnable() {
    engine::TimelinePlayer* player = SceneData::Require(*this, director, "director");
    if (!player) return;
    const engine::Ref<TimelineManager> self(this);
    player->played.Subscribe([self](engine::TimelinePlayer* p) {
        if (TimelineManager* m = self.Get()) m->OnPlayed(p);
    });
    player->stopped.Subscribe([self](engine::TimelinePlayer* p) {
        if (TimelineManager* m = self.Get()) m->OnStopped(p);
    });
}

void TimelineManager::OnPlayed(engine::TimelinePlayer* player) {
    spdlog::info("Director true");
    if (player != director.Get()) return;
    const engine::Ref<TimelineManager> self(this);
    CutSceneSkip::Show(*this, [self] {
        if (TimelineManager* m = self.Get()) m->StopTimeline();
    });
}

void TimelineManager::OnStopped(engine::TimelinePlayer* player) {
    if (player == director.Get()) CutSceneSkip::Hide();
}

void TimelineManager::StopTimeline() {
    if (engine::TimelinePlayer* player = SceneData::Require(*this, director, "director")) {
        player->Stop();
    }
    CutSceneSkip::Hide();
}

}  // namespace zelvo::game
