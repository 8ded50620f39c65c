#include "game/course/NewMoveRamp.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(NewMoveRamp, engine::Component) { ZELVO_FIELDS(Leftpoint, Rightpoint); }

void NewMoveRamp::OnEnable() { StartCoroutine(Shuttle()); }

void NewMoveRamp::OnDisable() { engine::Tween::Kill(transform()); }

engine::Task NewMoveRamp::Shuttle() {
    // Plain index loop and a condition that captures only `this`: temporaries that own
    // memory inside a co_await expression or a braced range are mishandled by GCC 12.
    for (;;) {
        for (int leg = 0; leg < 2; ++leg) {
            // The end points are read as each leg starts, so a moved end point is followed.
            const engine::Transform* point = SceneData::Require(
                *this, leg == 0 ? Leftpoint : Rightpoint, "Leftpoint/Rightpoint");
            if (!point) co_return;
            legDone_ = std::make_shared<bool>(false);
            engine::Tween::Move(transform(), point->position(), kLegSeconds)
                .OnComplete([done = legDone_] { *done = true; });
            co_await engine::WaitUntil([this] { return *legDone_; });
        }
        co_await engine::WaitForSeconds(kWaitSeconds);
    }
}

}  // namespace zelvo::game
