#include "game/course/NewMoveRamp.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(NewMoveRamp, engine::Component) {
    r.Field("Leftpoint", &NewMoveRamp::Leftpoint).Field("Rightpoint", &NewMoveRamp::Rightpoint);
}

void NewMoveRamp::OnEnable() { StartCoroutine(Shuttle()); }

void NewMoveRamp::OnDisable() { engine::Tween::Kill(transform()); }

engine::Task NewMoveRamp::Shuttle() {
    for (;;) {
        // The end points are read as each leg starts, so a moved end point is followed.
        for (const engine::Ref<engine::Transform>* end : {&Leftpoint, &Rightpoint}) {
            const engine::Transform* point =
                SceneData::Require(*this, *end, "Leftpoint/Rightpoint");
            if (!point) co_return;
            // Shared, as the tween may outlive this task frame.
            auto done = std::make_shared<bool>(false);
            engine::Tween::Move(transform(), point->position(), kLegSeconds).OnComplete([done] {
                *done = true;
            });
            co_await engine::WaitUntil([done] { return *done; });
        }
        co_await engine::WaitForSeconds(kWaitSeconds);
    }
}

}  // namespace zelvo::game
