#pragma once
// A checkpoint volume on a course: the ball passing it makes its spawn point the respawn point.
// Every pass overwrites the respawn point, also when the ball goes back to an earlier one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class AudioSource;
class Collider;
class GameObject;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class CheckPoint : public engine::Component {
public:
    int checkointIndex = 0;
    engine::Ref<engine::Transform> SpawnPos;
    bool isCollected = false;                      // both values give the same result
    engine::Ref<engine::GameObject> rewardObject;  // kept for the scene data; unused
    engine::Ref<engine::AudioSource> collect;      // kept for the scene data; unused

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace zelvo::game
