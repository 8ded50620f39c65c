#pragma once
// The follow camera on the gameplay scene's main camera. In every physics step it follows its
// pivot in the active `mode` (behind the play pivot, or circling a shop display); once per
// frame, after all frame updates, it runs the special framings: the smooth return behind the
// ball, the close-in on a failed ball and the high view at the finish. Other components steer
// it through the fields and operations below; it never reads input. After its framings it
// gives the engine's dormancy its place as the focus: course elements beyond what its camera
// can show sleep.
#include <string_view>

#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraMode.h"
#include "game/camera/CameraSetting.h"
#include "game/camera/MissingRefLog.h"

namespace zelvo::game {

class Ball;

class SmoothFollow : public engine::SimpleSingleton<SmoothFollow> {
public:
    mode currntMode = mode::GamePlay;
    engine::Ref<Ball> Ball_Ref;  // its BallSpeedvalue scales the turning in play
    float dummyMultiplier = 0.0f;
    engine::Vec3 CameraDummyPos{0.0f};
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> GamePlayTarget;
    engine::Ref<engine::Transform> bsllSelectionTarget;
    engine::Ref<engine::Transform> ParticleSelectionTarget;
    float distance = 10.0f;
    float height = 5.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;
    float reachDamping = 0.0f;
    engine::Vec3 Vel{0.0f};  // velocity state shared by every smoothed move
    float rotator = 0.0f;    // circling angle of the shop views; never reset
    CameraSetting GamePlayCamera;
    CameraSetting BallSelection_S;
    CameraSetting ParitcleSelection_S;
    CameraSetting WorldSelection_S;
    bool startMove = false;     // the physics-step follow runs
    bool LookAtPlayer = false;  // the finish framing runs every frame
    bool FailCheck = false;     // the fail framing runs every frame
    float Duration = 1.0f;      // seconds of the smooth return
    float elapsedTime = 0.0f;
    bool BackSmooth = false;  // the smooth return runs; the physics-step follow pauses

    // Play framing: the play setting into the working values, play pivot, smooth return.
    void InGamplayCam();
    // Starts the background music, then InGamplayCam.
    void GamePlay();
    // Shop views: stop the background music and circle the display.
    void BallSelection();
    void WorldSelection();
    void ParticlesSelection();
    // Snaps behind `target` with the play setting; stops the physics-step follow.
    void CameraOnBack();
    void MoveCamera();
    // The finish: stop following and rise to the high view for the rest of the visit.
    void ChangeCamTarget();

    // Beyond the far plane, the margin the focus may move before a cell change wakes the
    // elements there (a cell, which neither ball nor camera crosses in a frame).
    static constexpr float kDormancyMargin = 50.0f;

    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    enum Missing { kTarget, kBallSelectionTarget, kParticleSelectionTarget, kBallRef };
    // One follow step towards pivot P: blend the yaw by k, place behind P (smoothed with
    // `smoothTime` over `moveDt`), ease the height by h and look at P. Returns the wanted
    // position W.
    engine::Vec3 FollowStep(const engine::Vec3& pivot, float wantedYaw, float k, float h,
                            float smoothTime, float moveDt, float wantedHeight);
    void CopyGamePlaySetting();
    void TellFocus();
    // The shop views are silent; a scene without a sound manager has no music to stop.
    void StopMusic();
    void SmoothReturn(float frameTime);
    void FailFraming(float frameTime);
    void FinishFraming(float frameTime);
    // True when the reference is set; otherwise logs once and the caller skips its step.
    engine::Ref<engine::Camera> camera_;  // its own, for the far plane
    bool Present(bool present, Missing which, std::string_view field) {
        return missing_.Check(present, which, *this, "SmoothFollow", field);
    }

    MissingRefLog missing_;
};

}  // namespace zelvo::game
