#pragma once
// The ball fixture scene (tests/fixtures/ball, "ball_course") in a headless engine, with a
// finger on the touch controls. One Step() is one frame of exactly one 0.02 s physics step.
// The ball floats 0.8 m above the ground (no gravity), so ground and landing rays hit it and
// pushes act without contact friction; the follow camera and level manager are disabled
// state holders.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/LevelManager.h"
#include "support/LoadAssert.h"

namespace zelvo::game::test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

inline engine::EngineConfig BallFixtureConfig(float swipeScale) {
    engine::EngineConfig c;
    // The fixture folder has no layer table of its own; the game's names it uses.
    c.options["layers"] = std::string(ZELVO_ASSETS_DIR) + "/layers.json";
    c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/ball";
    c.options["swipe_scale"] = fmt::format("{}", swipeScale);
    return c;
}

class BallWorld {
public:
    // `swipeScale`: axis value per pixel of finger movement.
    explicit BallWorld(float swipeScale = 1.0f) : engine(BallFixtureConfig(swipeScale)) {
        EXPECT_LOADED(engine.LoadSceneNow("ball_course"));
        ballObject = Find("/Ball");
        control = ballObject->GetComponent<BallUserControl>();
        ball = ballObject->GetComponent<Ball>();
        body = ballObject->GetComponent<engine::Rigidbody>();
        camera = Find("/Main Camera")->transform();
        follow = Find("/Main Camera")->GetComponent<SmoothFollow>();
        level = LevelManager::Existing();
        pivot = Find("/BallPivot")->transform();
        lookAhead = Find("/LookAhead")->transform();
        input = engine.GetModule<engine::InputSystem>();
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
    }
    GameObject* Find(const std::string& path) const { return engine.activeScene()->FindPath(path); }
    engine::AudioSource* Source(const std::string& name) const {
        return Find("/Ball/" + name)->GetComponent<engine::AudioSource>();
    }
    // The ball can roll in mid-air: no ground under it.
    void RemoveGround() { Find("/Ground")->SetActive(false); }

    // A finger on the play area, away from the play button; its first frame reads no movement.
    void FingerDown() { input->PointerDown(kFinger, finger_); }
    // The next frame reads this movement (pixels) times the swipe scale.
    void MoveFinger(const Vec2& pixels) {
        finger_ += pixels;
        input->PointerMove(kFinger, finger_);
    }
    void FingerUp() { input->PointerUp(kFinger, finger_); }

    static constexpr int kFinger = 3;
    engine::Engine engine;
    GameObject* ballObject = nullptr;
    BallUserControl* control = nullptr;
    Ball* ball = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Transform* camera = nullptr;
    SmoothFollow* follow = nullptr;
    LevelManager* level = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Transform* lookAhead = nullptr;
    engine::InputSystem* input = nullptr;

private:
    Vec2 finger_{40.0f, 40.0f};
};

}  // namespace zelvo::game::test
