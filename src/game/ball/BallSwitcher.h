#pragma once
// A ball switch gate: it shows the form it gives, captures the ball that rolls into it, lifts
// it to the gate's top, carries it down through the gate (collider off), switches the form
// (the old one breaks into its debris), lifts it back up in 1 s and releases it on the course.
// A gate works once: its trigger is switched off at the capture.
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ball/SwitchBallType.h"

namespace zelvo::engine {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class BallUserControl;

class BallSwitcher : public engine::Component {
public:
    SwitchBallType CurrentType = SwitchBallType::Origional;  // the form this gate gives
    engine::Ref<engine::GameObject> PaperBall;               // the gate's own preview models
    engine::Ref<engine::GameObject> MetalBall;
    std::vector<engine::Ref<engine::GameObject>> PlayerBalls;
    engine::Ref<engine::Rigidbody> SpherePlayer;  // taken on entry
    engine::Ref<engine::Transform> Target;        // top of the gate
    engine::Ref<engine::Transform> DownTarget;    // bottom of the gate
    engine::Ref<BallUserControl> BUC;             // taken on entry
    engine::Ref<engine::Animator> CheckPointAnim;
    engine::Ref<engine::ParticleSystem> OffUp;  // hidden on entry
    engine::Ref<engine::ParticleSystem> BallSpawnParticles;
    float speed = 2.0f;      // lerp factor of the carrying
    float MoveSpeed = 2.0f;  // carrying speed, m/s
    bool Movechk = false;    // carrying up
    bool DownChk = false;    // carrying down
    engine::Ref<engine::Collider> BaseCol;
    bool BreakMetal = false;
    bool BreakPaper = false;
    engine::Ref<engine::Collider> BallCollider;  // the ball's, taken on the way
    engine::ActionList OnUpEvent;

    static constexpr float kPreviewDelay = 2.0f;
    static constexpr float kArrival = 0.25f;
    static constexpr float kLiftSeconds = 1.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void FixedUpdate() override;

    void SwitchBallOn();
    void UpNow();
    void KinematicOff();
    void makeStatic();
    void TempFum();

private:
    // Sets the body's velocity towards `q`; true when it was within the arrival distance.
    bool CarryTowards(engine::Rigidbody& body, const engine::Transform& q, float dt);
    void SwitchForm();
    void SpawnDebris();
    void SetTargetHeight();
    void Status(const char* text);
};

}  // namespace zelvo::game
