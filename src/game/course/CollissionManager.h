#pragma once
// The player ball's contact handler: the hit effect and sound on a "Boundary" (the rails),
// the ball control's in-pipe flag from "Pipe" contacts and volumes, the power-up of a
// "PowerUp" pad, and the ball-breaking sequence on a "HittedObj" hazard: the ball model gives
// way to a broken copy, the camera closes in, and 2 s later the model is back and the level
// manager takes a chance (unless the course was completed meanwhile).
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace zelvo::engine

namespace zelvo::game {

class BallUserControl;
class LevelManager;

class CollissionManager : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> boundaryCollision;
    engine::Ref<engine::AudioSource> boundaryCollisionSound;
    engine::Ref<BallUserControl> bUC;
    bool Once = false;  // broken: set from the hazard until the fail sequence has ended

    static constexpr float kPowerUpMovePower = 20.0f;
    static constexpr float kFailSeconds = 2.0f;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    void DestroyBallOn();  // the ball-breaking sequence

private:
    engine::Task FailSequence();
    void SetOnPipes(bool on);
    // The model the level manager shows now: metal form, paper form, or the selected ball.
    static engine::GameObject* ShownModel(LevelManager& lm);
};

}  // namespace zelvo::game
