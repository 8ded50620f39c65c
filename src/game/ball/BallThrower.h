#pragma once
// A ball launcher: every DelayThrow seconds (the first time after 2 s) a copy of BallToThrow
// appears at SpawnPos and, if it has a body, is pushed along its forward axis by Force.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class BallThrower : public engine::Component {
public:
    engine::Ref<engine::GameObject> BallToThrow;
    engine::Ref<engine::Transform> SpawnPos;
    engine::Ref<engine::GameObject> BallDummy;  // the last copy thrown
    float DelayThrow = 2.0f;
    float Force = 0.0f;

    static constexpr float kFirstThrow = 2.0f;

    void OnEnable() override;
    void Throw();
};

}  // namespace zelvo::game
