#pragma once
// A timed finish: a countdown shown as "mm:ss" that fails the level when it runs out, and a
// finish volume that completes the level when the ball reaches it first.
#include <string>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace zelvo::engine {
class Collider;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class FinishPoint : public engine::Component {
public:
    engine::ActionList OnLevelComplete;
    engine::ActionList OnLevelFailed;
    float timeRemaining = 10.0f;
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // "mm:ss" of `timeToDisplay` + 1 s, so a 10 s countdown starts at 00:10 and shows 00:01
    // during its last second.
    static std::string Format(float timeToDisplay);

private:
    void DisplayTime(float timeToDisplay);
    engine::Task Finish(engine::GameObject* ball);
};

}  // namespace zelvo::game
