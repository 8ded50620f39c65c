#pragma once
// The large trigger volume under a course. The ball entering it falls straight down, faster
// than gravity alone, and after 1.25 s the level manager takes the failure (a chance and a
// respawn, or the failed panel). Props entering it only splash.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Collider;
class Rigidbody;
}  // namespace zelvo::engine

namespace zelvo::game {

class DropBoundary : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> Ball;  // the body that entered
    float CustomGravityForce = -1.7f;     // extra downward acceleration, in units of gravity
    bool once = false;                    // a fall is being handled; cleared by the respawn
    bool isFail = false;                  // the fall runs; the extra gravity is on

    void OnTriggerEnter(engine::Collider* other) override;
    void FixedUpdate() override;

    static constexpr float kFallSeconds = 1.25f;
    static constexpr float kFallDrag = 0.5f;

private:
    engine::Task FallRoutine();
    static void Splash(engine::GameObject& at);
    static void PlayBallLost();
};

}  // namespace zelvo::game
