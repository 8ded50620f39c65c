/*
 * Counts elapsed time up to a limit in a coroutine started on each enable, redrawing digits and
 * ring every frame. The elapsed field is not reset here, so once the limit is reached a later
 * enable ends without drawing.
 */
#include "game/level/TimerRVOnBallLose.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zelvo::game {

ZELVO_COMPONENT(TimerRVOnBallLose, engine::Component) {
    ZELVO_FIELDS(textCounter, imageFill, noThanks, counter, limitCounter);
    ZELVO_OPS(GiveChance, RVReward, Nothanks);
}

void TimerRVOnBallLose::OnEnable() { StartCoroutine(Countdown()); }

engine::Task TimerRVOnBallLose::Countdown() {
    co_await engine::WaitForSeconds(0.2f);
    while (limitCounter < static_cast<float>(counter)) {
        limitCounter += engine::Time::deltaTime();
        if (engine::Text* t = textCounter.Get()) {
            // The cast drops the fraction: counter 3 with 0.5 s elapsed leaves 2.5 and shows 2.
            t->SetText(
                std::to_string(static_cast<int>(static_cast<float>(counter) - limitCounter)));
        }
        // Fills from 0 to 1 over 3 s, which matches the default counter.
        if (engine::Image* ring = imageFill.Get()) ring->SetFillAmount(limitCounter / 3.0f);
        co_await engine::NextFrame();
    }
}

}  // namespace zelvo::game
