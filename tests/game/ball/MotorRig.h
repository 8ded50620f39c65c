#pragma once
// A headless rig for the ball motor: a ball of mass 1 floating 0.8 m above a wide ground box
// (gravity off, so the ground ray hits and nothing touches), the level manager and follow
// camera as state holders, a finger on the touch controls, and a driver that calls
// Move(d, m) inside the physics step as the ball control does. One Step() is one frame of
// exactly one 0.02 s physics step.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ball/Ball.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/LevelManager.h"

namespace zelvo::game::test {

using engine::Vec2;
using engine::Vec3;

// Calls the motor's Move in the physics step, `remaining` times.
class MotorDriver : public engine::Component {
public:
    engine::Ref<Ball> ball;
    Vec3 direction{1.0f, 0.0f, 0.0f};
    float multiplier = 1.0f;
    int remaining = 0;
    void FixedUpdate() override {
        if (remaining <= 0 || !ball) return;
        --remaining;
        ball->Move(direction, multiplier);
    }
};

inline engine::EngineConfig MotorConfig() {
    engine::EngineConfig c;
    c.options["swipe_scale"] = "1";  // axes equal the finger's movement in pixels
    return c;
}

class MotorRig {
public:
    MotorRig() {
        scene = engine.CreateScene("motor");
        engine::GameObject* cameraObject = scene->CreateObject("Main Camera");
        follow = cameraObject->AddComponent<SmoothFollow>();
        follow->SetEnabled(false);  // a state holder here: it must not move anything

        engine::GameObject* levelObject = scene->CreateObject("LevelManager");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelManager>();
        level->SetEnabled(false);  // no level cycle, only its shared fields
        levelObject->SetActive(true);
        level->FollowCamera = follow;

        ground = scene->CreateObject("Ground");
        ground->AddComponent<engine::BoxCollider>()->size = Vec3(40.0f, 0.4f, 40.0f);

        ballObject = scene->CreateObject("Ball");
        ballObject->transform()->SetPosition(Vec3(0.0f, 1.0f, 0.0f));
        body = ballObject->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0.0f;
        ballObject->AddComponent<engine::SphereCollider>();
        ball = ballObject->AddComponent<Ball>();
        control = ballObject->AddComponent<BallUserControl>();
        control->SetEnabled(false);  // holds onPipes; the driver pushes instead
        ball->buc = control;
        driver = ballObject->AddComponent<MotorDriver>();
        driver->ball = ball;
        input = engine.GetModule<engine::InputSystem>();
        Step();  // Starts, bodies built
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
    }
    void SetGround(bool present, const std::string& tag = "Untagged") {
        ground->tag = tag;
        ground->SetActive(present);
    }
    // Puts a finger down (its first frame reads no movement) and keeps it there.
    void FingerDown() {
        input->PointerDown(kFinger, finger_);
        Step();
    }
    // The next frame reads these raw axes.
    void MoveFinger(const Vec2& axes) {
        finger_ += axes;
        input->PointerMove(kFinger, finger_);
    }
    // One physics step driving Move(d, m) once; returns the change of velocity.
    Vec3 Push(const Vec3& d, float m) {
        driver->direction = d;
        driver->multiplier = m;
        driver->remaining = 1;
        const Vec3 before = body->velocity();
        angularBefore_ = body->angularVelocity();
        Step();
        return body->velocity() - before;
    }
    Vec3 AngularChange() const { return body->angularVelocity() - angularBefore_; }

    static constexpr int kFinger = 7;
    engine::Engine engine{MotorConfig()};
    engine::Scene* scene = nullptr;
    SmoothFollow* follow = nullptr;
    LevelManager* level = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* ballObject = nullptr;
    engine::Rigidbody* body = nullptr;
    Ball* ball = nullptr;
    BallUserControl* control = nullptr;
    MotorDriver* driver = nullptr;
    engine::InputSystem* input = nullptr;

private:
    Vec2 finger_{50.0f, 50.0f};
    Vec3 angularBefore_{0.0f};
};

}  // namespace zelvo::game::test
