/*
 * Moves the camera by turning a target, a distance, a height and damping values into one pose per
 * step. Most operations only set flags, the mode and these working values; FixedUpdate and
 * LateUpdate act on them later, while CameraOnBack moves the camera at once. The four modes and
 * the fail and finish framings share FollowStep and its velocity Vel, whereas SmoothReturn
 * computes its own pose. FixedUpdate stands back while BackSmooth is set, so the follow does not
 * work against the return.
 */
#include "game/camera/SmoothFollow.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ball/Ball.h"
#include "game/camera/FollowMath.h"
#include "game/frontend/SoundsManager.h"

namespace zelvo::game {

using engine::Time;
using engine::Transform;
using engine::Vec3;
namespace math = engine::math;

namespace {
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// The finish framing's fixed high view.
constexpr float kFinishDistance = 5.0f;
constexpr float kFinishHeight = 15.0f;
constexpr float kFinishHeightDamping = 0.12f;
constexpr float kFinishReachDamping = 80.0f;

float Yaw(const Transform& t) { return t.eulerAngles().y; }
}  // namespace

void SmoothFollow::StopMusic() {
    if (SoundsManager* sound = SoundsManager::Existing()) sound->PlayBGMusicStop();
}

void SmoothFollow::CopyGamePlaySetting() {
    // These working values are overwritten by the shop and finish framings, so play has to copy
    // them back. HeightSub serves here as the full height above the pivot.
    distance = GamePlayCamera.Distance;
    height = GamePlayCamera.HeightSub;
    reachDamping = GamePlayCamera.ReachDamping;
    heightDamping = GamePlayCamera.HeightDamping;
}

// Sets up the return but leaves startMove as it is: once SmoothReturn clears BackSmooth, the
// physics-step follow goes on only if startMove was already set or MoveCamera is called.
void SmoothFollow::InGamplayCam() {
    CopyGamePlaySetting();
    currntMode = mode::GamePlay;
    target = GamePlayTarget;
    BackSmooth = true;
}

void SmoothFollow::GamePlay() {
    if (SoundsManager* sound = SoundsManager::Existing()) sound->PlayBGMusic();
    InGamplayCam();
}

void SmoothFollow::BallSelection() {
    StopMusic();
    currntMode = mode::BallSelection;
    startMove = true;
}

void SmoothFollow::WorldSelection() {
    StopMusic();
    currntMode = mode::WorldSelection;
    startMove = true;
}

void SmoothFollow::ParticlesSelection() {
    StopMusic();
    currntMode = mode::ParticlesSelection;
    startMove = true;
}

// Places the camera without any blend. The play setting is copied even when the target is missing;
// only the snap is skipped then.
void SmoothFollow::CameraOnBack() {
    CopyGamePlaySetting();
    if (Present(static_cast<bool>(target), kTarget, "target"))
        follow::SnapBehind(*transform(), *target, distance, height);
    startMove = false;
}

void SmoothFollow::MoveCamera() {
    // Clearing BackSmooth cuts a running return short, because FixedUpdate would otherwise keep
    // returning early.
    BackSmooth = false;
    startMove = true;
}

void SmoothFollow::ChangeCamTarget() {
    startMove = false;
    LookAtPlayer = true;
}

// Yaw and height are read before the move, so both blend from the camera's present pose.
// SmoothDamp moves all three axes, then its y is replaced by the separate height blend: at height
// 5 with 10 wanted and h 0.04, y becomes 5.2. LookAt comes last because it depends on the new
// position. The returned point is the unsmoothed goal, without the height blend.
Vec3 SmoothFollow::FollowStep(const Vec3& pivot, float wantedYaw, float k, float h,
                              float smoothTime, float moveDt, float wantedHeight) {
    Transform* cam = transform();
    const float currentYaw = Yaw(*cam);
    const float currentHeight = cam->position().y;
    const float yaw = follow::AngleBlend(currentYaw, wantedYaw, k);
    const Vec3 wanted = follow::Behind(pivot, yaw, distance);
    Vec3 p = math::SmoothDamp(cam->position(), wanted, Vel, smoothTime, kNoSpeedLimit, moveDt);
    p.y = currentHeight + (wantedHeight - currentHeight) * h;
    cam->SetPosition(p);
    cam->LookAt(pivot);
    return wanted;
}

void SmoothFollow::FixedUpdate() {
    if (isDuplicate() || !startMove || BackSmooth) return;
    const float dt = Time::fixedDeltaTime();
    // The clamp keeps a large damping or a long step from carrying the height past its goal.
    const float h = math::Clamp01(heightDamping * dt);
    switch (currntMode) {
        case mode::GamePlay: {
            if (!Present(static_cast<bool>(target), kTarget, "target") ||
                !Present(static_cast<bool>(Ball_Ref), kBallRef, "Ball_Ref"))
                return;
            // Turning grows with ball speed up to a cap: speed 1 gives 0.4, and speed 3 or more
            // gives 1.2. A ball at rest gives 0, so the camera's yaw holds.
            dummyMultiplier = std::min(Ball_Ref->BallSpeedvalue, 3.0f) / 2.5f;
            const Vec3 pivot = target->position();
            CameraDummyPos = FollowStep(pivot, Yaw(*target), rotationDamping * dummyMultiplier * dt,
                                        h, reachDamping * dt, dt, pivot.y + height);
            break;
        }
        case mode::BallSelection: {
            if (!Present(static_cast<bool>(bsllSelectionTarget), kBallSelectionTarget,
                         "bsllSelectionTarget") ||
                !Present(static_cast<bool>(target), kTarget, "target"))
                return;
            distance = BallSelection_S.Distance;
            rotator += BallSelection_S.RotatonAngle * dt;
            const Vec3 pivot = bsllSelectionTarget->position();
            // The camera circles the display, yet its angle is measured from target's yaw, so both
            // references are needed. HeightSub lowers the view here, while WorldSelection uses it
            // as the height itself.
            FollowStep(pivot, Yaw(*target) + rotator, rotationDamping * dt, h,
                       reachDamping * 0.1f * dt, dt, pivot.y + height - BallSelection_S.HeightSub);
            break;
        }
        case mode::WorldSelection: {
            if (!Present(static_cast<bool>(target), kTarget, "target")) return;
            distance = WorldSelection_S.Distance;
            height = WorldSelection_S.HeightSub;
            rotator += WorldSelection_S.RotatonAngle * dt;
            const Vec3 pivot = target->position();
            FollowStep(pivot, Yaw(*target) + rotator, rotationDamping * dt, h, reachDamping * dt,
                       dt, pivot.y + height);
            break;
        }
        case mode::ParticlesSelection: {
            if (!Present(static_cast<bool>(ParticleSelectionTarget), kParticleSelectionTarget,
                         "ParticleSelectionTarget"))
                return;
            // Replaces the shared target, so later framings keep this pivot until InGamplayCam
            // restores GamePlayTarget or another component sets one.
            target = ParticleSelectionTarget;
            distance = ParitcleSelection_S.Distance;
            const Vec3 pivot = target->position();
            FollowStep(pivot, Yaw(*target) + ParitcleSelection_S.RotatonAngle,
                       rotationDamping * 20.0f * dt, h, reachDamping * dt, dt,
                       pivot.y + height - ParitcleSelection_S.HeightSub);
            break;
        }
        default:
            break;  // a mode number from scene data outside the four framings: no follow
    }
}

void SmoothFollow::LateUpdate() {
    if (isDuplicate()) return;
    const float frameTime = Time::deltaTime();
    // The framings are not exclusive. When several flags are set, each starts from the pose the
    // one before left, and the finish has the last word; the focus is sent afterwards so that it
    // carries the final position.
    if (BackSmooth) SmoothReturn(frameTime);
    if (FailCheck) FailFraming(frameTime);
    if (LookAtPlayer) FinishFraming(frameTime);
    TellFocus();
}

void SmoothFollow::TellFocus() {
    if (!camera_)
        camera_ = engine::Ref<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
    // Without a camera of its own it cannot say what is seen: everything keeps running.
    if (!camera_) return;
    engine::Engine::Current().dormancy().SetFocus(transform()->position(),
                                                  camera_->farClipPlane + kDormancyMargin);
}

void SmoothFollow::OnDisable() {
    // A duplicate must not clear the focus that the live camera has set.
    if (isDuplicate()) return;
    engine::Engine::Current().dormancy().ClearFocus();
}

// Each frame blends from the camera's current yaw and height, not from a stored starting pose, so
// s is the share of the remaining gap: 0.25 s into a Duration of 1 closes a quarter of it. The
// distance is not blended but applied in full from the first frame.
void SmoothFollow::SmoothReturn(float frameTime) {
    if (!Present(static_cast<bool>(target), kTarget, "target")) return;
    // A zero Duration means "at once"; dividing by it would put the camera at NaN.
    const float s = Duration > 0.0f ? math::Clamp01(elapsedTime / Duration) : 1.0f;
    Transform* cam = transform();
    const float cameraHeight = cam->position().y;
    const Vec3 pivot = target->position();
    const float yaw = follow::AngleBlend(Yaw(*cam), Yaw(*target), s);
    Vec3 p = follow::Behind(pivot, yaw, distance);
    p.y = cameraHeight + (pivot.y + height - cameraHeight) * s;
    cam->SetPosition(p);
    cam->LookAt(pivot);
    // Tested after the placement, so the last frame is placed with s at 1 before the physics-step
    // follow may resume.
    if (elapsedTime >= Duration) {
        elapsedTime = 0.0f;
        BackSmooth = false;
    }
    elapsedTime += frameTime;
}

void SmoothFollow::FailFraming(float frameTime) {
    if (!Present(static_cast<bool>(target), kTarget, "target")) return;
    const Vec3 pivot = target->position();
    // Turns at a tenth of the normal rate. The smoothing time uses the fixed step, so it does not
    // vary with the frame rate, while the movement advances by the real frame time.
    CameraDummyPos = FollowStep(pivot, Yaw(*target), rotationDamping * 0.1f * frameTime,
                                math::Clamp01(heightDamping * frameTime),
                                reachDamping * Time::fixedDeltaTime(), frameTime, pivot.y + height);
}

void SmoothFollow::FinishFraming(float frameTime) {
    // Written into the shared working values, even without a target, so they outlast this framing
    // until a setting is copied over them.
    distance = kFinishDistance;
    height = kFinishHeight;
    heightDamping = kFinishHeightDamping;
    reachDamping = kFinishReachDamping;
    if (!Present(static_cast<bool>(target), kTarget, "target")) return;
    const float fixedStep = Time::fixedDeltaTime();
    const Vec3 pivot = target->position();
    FollowStep(pivot, Yaw(*target), rotationDamping * fixedStep,
               math::Clamp01(kFinishHeightDamping * fixedStep), kFinishReachDamping * fixedStep,
               frameTime, pivot.y + kFinishHeight);
}

ZELVO_COMPONENT(SmoothFollow, engine::Component) {
    ZELVO_FIELDS(currntMode, Ball_Ref, dummyMultiplier, CameraDummyPos, target, GamePlayTarget,
                 bsllSelectionTarget, ParticleSelectionTarget, distance, height, rotationDamping,
                 heightDamping, reachDamping, Vel, rotator, GamePlayCamera, BallSelection_S,
                 ParitcleSelection_S, WorldSelection_S, startMove, LookAtPlayer, FailCheck,
                 Duration, elapsedTime, BackSmooth);
    ZELVO_OPS(InGamplayCam, GamePlay, BallSelection, WorldSelection, ParticlesSelection,
              CameraOnBack, MoveCamera, ChangeCamTarget);
}

}  // namespace zelvo::game
