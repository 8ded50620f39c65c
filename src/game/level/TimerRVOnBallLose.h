#pragma once
// A countdown display (digits and ring) on the lost-ball panel. Its elapsed time is kept
// across deactivations, so reopening the panel continues the countdown instead of restarting.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
class Image;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class TimerRVOnBallLose : public engine::Component {
public:
    engine::Ref<engine::Text> textCounter;
    engine::Ref<engine::Image> imageFill;
    engine::Ref<engine::GameObject> noThanks;  // kept for the scene data; unused
    int counter = 3;
    float limitCounter = 0.0f;  // elapsed seconds

    void OnEnable() override;
    void GiveChance() {}
    void RVReward() {}
    void Nothanks() {}

private:
    engine::Task Countdown();
};

}  // namespace zelvo::game
