#pragma once
// The catcher on a sliding ramp: the first ball that enters its trigger volume is kept for
// good (leaving the volume changes nothing), so the ramp carries it from then on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
class Rigidbody;
}  // namespace zelvo::engine

namespace zelvo::game {

class MakeChild : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> Rig;  // the caught ball's body
    engine::Ref<engine::GameObject> Ball;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace zelvo::game
