#include "game/camera/BallSBtnCam.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

namespace zelvo::game {

namespace {
constexpr float kSpacing = 5.0f;  // metres between two balls of the carousel
constexpr float kMoveSeconds = 1.0f;
}  // namespace

ZELVO_COMPONENT(BallSBtnCam, engine::Component) {
    ZELVO_FIELDS(delayCall, counter, Balls, MovingObj);
    ZELVO_OPS(NextBall);
}

void BallSBtnCam::OnEnable() {
    // Re-enabling only the component keeps the old schedule alive; never run two at once.
    CancelInvoke("NextBall");
    InvokeRepeating("NextBall", delayCall, delayCall);
}

void BallSBtnCam::NextBall() {
    const int last = static_cast<int>(Balls.size()) - 1;
    counter = counter >= last ? 0 : counter + 1;
    if (!missing_.Check(static_cast<bool>(MovingObj), 0, *this, "BallSBtnCam", "MovingObj")) return;
    engine::Tween::LocalMoveZ(MovingObj.Get(), static_cast<float>(counter) * kSpacing,
                              kMoveSeconds);
}

}  // namespace zelvo::game
