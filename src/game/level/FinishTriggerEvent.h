#pragma once
// The finish line of a course. Each listed tag that the entering object carries runs the
// finish once: the instant actions, the finish camera, the heavy ball, then after a delay the
// level manager's completion and the delayed actions.
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace zelvo::engine {
class Collider;
class GameObject;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class FinishTriggerEvent : public engine::Component {
public:
    float ontriggerEnterDelay = 0.0f;
    std::vector<std::string> tags;
    engine::ActionList OnTriggerEnterEventInstant;
    engine::ActionList OnTriggerEnterEvent;
    engine::ActionList OnTriggerExitEvent;
    engine::Ref<engine::Transform> finishPointTarget;           // kept for the scene data; unused
    std::vector<engine::Ref<engine::GameObject>> finishStacks;  // kept for the scene data; unused

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void StopBall();

private:
    engine::Task DelayedCompletion();
};

}  // namespace zelvo::game
