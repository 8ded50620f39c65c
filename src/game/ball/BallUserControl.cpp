/*
 * Drives the ball once per physics step: it reads the input axes, builds a move vector relative to
 * the camera and passes it to the motor, then keeps the marker, sounds and landing effect in step
 * with the body. Before play starts a step only polls input, and in braking mode it only slows the
 * body. The steps share fields such as jump, h, v and followFrefab, and some read last step's
 * values on purpose, so their order matters. Placement methods move the ball and reset that shared
 * state.
 */
#include "game/ball/BallUserControl.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/ball/Ball.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
namespace math = engine::math;

ZELVO_COMPONENT(BallUserControl, engine::Component) {
    ZELVO_FIELDS(ball, groundLayers, rotationSpeed, move, rb, cam, camForward, t, previousPos,
                 cameraTarget, bT, followFrefab, h, v, jump, onPipes, rollingSound,
                 pipeRollingSound, groundHitsound, groundHitEffect, ballIndex, playButton,
                 gameStart, _coinanimPrefab, _coinsTextPrefab, keyAnimPrefab, x, z, xSpeed, zSpeed,
                 pos, dir, zForward, particlesPrefabs, StopInput, coinanimIndex, FrameCounter);
    ZELVO_OPS(PlayButton, MoveStart);
    // These names are overloaded, so the signature picks the GameObject version for scene
    // bindings.
    ZELVO_OP_AS(SpawnPlayer, void(GameObject*));
    ZELVO_OP_AS(ReSpawnPlayer, void(GameObject*));
    ZELVO_OP_AS(ReSpawnEvent, void(GameObject*));
    ZELVO_OPS(RefPosSetting, CameraBack, Jump, UpdateParticles, UpdateBall, PlayCoinAnim,
              PlayKeyAnim);
}

namespace {

// The shot thresholds in FixedUpdate (2.5, -3 and 3) lie inside this limit; a limit below them
// would put those shots out of reach during play.
constexpr float kAxisLimit = 3.5f;
constexpr float kSwipeStart = 0.2f;
constexpr float kHeldTouchGate = 0.025f;
constexpr float kLookAhead = 10.0f;
constexpr float kSpawnRaise = 0.5f;

float MoveMultiplier(float h, float v) {
    return std::min(std::max(std::abs(h), std::abs(v)), 1.0f);
}

}  // namespace

// ---- Reporting -------------------------------------------------------------------------

bool BallUserControl::Present(bool present, Missing which, std::string_view what) {
    // Each field owns one bit of reported_. A body missing for 100 steps logs one error; once it
    // is back the bit clears, and a later loss is logged again.
    if (present) {
        reported_ &= ~static_cast<std::uint32_t>(which);
        return true;
    }
    if (!(reported_ & which)) {
        reported_ |= which;
        SceneData::Error(*this, SceneData::Missing(what));
    }
    return false;
}

Vec3 BallUserControl::BallPosition() const {
    // bT is empty until OnEnable has run, so the component's own transform stands in.
    const Transform* ballTransform = bT.Get();
    return ballTransform ? ballTransform->position() : transform()->position();
}

// ---- Set-up ----------------------------------------------------------------------------

void BallUserControl::OnEnable() {
    // A second instance of the singleton leaves before it can reset the time scale or look up
    // references.
    if (isDuplicate()) return;
    engine::Time::SetTimeScale(1.0f);
    bT = transform();
    ball = gameObject()->GetComponent<Ball>();
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    engine::Camera* mainCamera = engine::Camera::main();
    if (!mainCamera) {
        // The camera's own enable may not have run yet while the scene wakes.
        if (GameObject* tagged = GameObject::FindWithTag("MainCamera"))
            mainCamera = tagged->GetComponent<engine::Camera>();
    }
    if (mainCamera) {
        cam = mainCamera->transform();
    } else {
        // An empty cam is a valid state: FixedUpdate then steers along the world axes and
        // MoveStart gives no kick.
        cam = nullptr;
        spdlog::warn(
            "Warning: no main camera found. Ball needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
    }
    ballIndex = engine::PlayerPrefs::GetInt(PrefKeys::kSelectedball, 0);
    UpdateParticles();
}

// ---- The drive step --------------------------------------------------------------------

void BallUserControl::FixedUpdate() {
    const float dt = engine::Time::deltaTime();

    // Braking mode of the ball switch: input ignored, the spin runs down.
    if (StopInput) {
        // With both axes cleared, a held touch in the first step after braking pushes with
        // strength 0 and not with the old swipe.
        h = 0.0f;
        v = 0.0f;
        if (engine::Rigidbody* body = rb.Get()) {
            body->angularDrag = 1.0f;
            body->drag = 1.0f;
            // The spin limit falls by 40 per second: 0.8 in a step of 0.02 s, so a limit of 40 is
            // used up in about 1 s. This class does not restore the limit or the drags when
            // StopInput is cleared.
            if (body->maxAngularVelocity >= 0.0f) body->maxAngularVelocity -= 40.0f * dt;
        } else {
            Present(false, kRb, "rb");
        }
        // The early return skips HeadingMarker, so the marker has to be kept on the ball here.
        if (Present(static_cast<bool>(t), kT, "t")) t->SetPosition(BallPosition());
        return;
    }

    // A held touch pushes once more with last step's values.
    if (engine::Input::GetAxis("Fire1") != 0.0f) {
        if (FrameCounter <= kHeldTouchGate && Present(static_cast<bool>(ball), kBall, "ball")) {
            // A hard swipe marks a shot: forward from 2.5, backward from 3, sideways from 3 either
            // way because x is a magnitude. DriveBall then holds back its push until code outside
            // this class clears ShootBall.
            if (v >= 2.5f || v <= -3.0f || x >= 3.0f) ball->ShootBall = true;
            x = std::abs(h);
            z = std::abs(v);
            ball->Move(move, MoveMultiplier(h, v));
        }
        FrameCounter = 0.0f;
    }

    h = engine::Input::GetAxis("Mouse X");
    v = engine::Input::GetAxis("Mouse Y");

    // A swipe up starts play as the play button does.
    if (v > kSwipeStart && !gameStart) {
        // When a listener of the click runs PlayButton, gameStart is already true at the test
        // below, and this same step goes on to drive the ball.
        if (Present(static_cast<bool>(playButton), kPlayButton, "playButton")) {
            playButton->onClick.Invoke();
            // A swipe that started on the button must not press it again when it lifts
            // there: that would start play twice (two start kicks).
            playButton->SetInteractable(false);
        }
    }
    if (!gameStart) return;

    // The clamped values stay in h and v, so the held-touch push of the next step works with them
    // too.
    v = math::Clamp(v, -kAxisLimit, kAxisLimit);
    h = math::Clamp(h, -kAxisLimit, kAxisLimit);

    // Camera-relative move vector.
    if (const Transform* camera = cam.Get()) {
        Vec3 forward = camera->forward();
        // Without the vertical part a camera that looks down still steers along the ground.
        // Pitched 60 degrees down, its flat forward is only 0.5 long, and normalizing brings it
        // back to 1 so that v weighs as much as h.
        forward.y = 0.0f;
        camForward = math::Normalized(forward);
        move = math::Normalized(v * camForward + h * camera->right());
    } else {
        move = math::Normalized(v * math::kForward + h * math::kRight);
    }

    // The marker turns towards the look-ahead point placed in an earlier step, because LookAhead
    // moves that point only further down.
    HeadingMarker(dt);
    RollingSounds();  // with last step's ground state
    Landing();
    LookAhead();
    DriveBall();
}

void BallUserControl::HeadingMarker(float dt) {
    if (!Present(static_cast<bool>(t), kT, "t")) return;
    if (!Present(static_cast<bool>(followFrefab), kFollowFrefab, "followFrefab")) return;
    t->SetPosition(BallPosition());
    const Vec3 marker = t->position();
    const Vec3 ahead = followFrefab->position();
    // The height difference is dropped so that the marker turns without tilting. The blend factor
    // is dt * 10, so a step of 0.02 s closes a fifth of the remaining angle.
    const Vec3 look(ahead.x - marker.x, 0.0f, ahead.z - marker.z);
    t->SetRotation(math::Slerp(t->rotation(), math::LookRotation(look), dt * 10.0f));
}

void BallUserControl::RollingSounds() {
    engine::Rigidbody* body = rb.Get();
    if (!Present(body != nullptr, kRb, "rb")) return;
    engine::AudioSource* rolling = rollingSound.Get();
    if (!Present(rolling != nullptr, kRollingSound, "rollingSound")) return;

    const Vec3 velocity = body->velocity();
    xSpeed = std::abs(velocity.x);
    zSpeed = std::abs(velocity.z);
    // The faster of the two horizontal axes alone decides loudness and pitch; vertical speed plays
    // no part.
    const bool xDominant = xSpeed > zSpeed;
    const float c = xDominant ? velocity.x : velocity.z;
    const float speed = std::abs(c);

    // With rotationSpeed at 2 the ball must exceed 2.5 on its main axis. At the default of 0 the
    // test never passes, so the scene has to set the factor.
    if (!jump && std::abs(c * rotationSpeed) > 5.0f) {
        // The first step only starts the sound; pitch and volume follow from the next step on.
        if (!rolling->isPlaying()) {
            rolling->Play();
        } else if (speed > 10.0f) {
            rolling->pitch = xDominant ? 2.0f : 1.2f;
            rolling->volume = math::Clamp(speed, 0.0f, 0.2f);
        } else {
            rolling->volume = math::Clamp(speed, 0.0f, 0.2f);
            // Along x the pitch climbs from 1 and reaches 2 at speed 10, where it meets the fixed
            // pitch of the fast branch.
            rolling->pitch = xDominant ? 1.0f + speed / 10.0f : 1.0f;
        }
        return;
    }

    // Reached when the ball is off the ground or too slow; only then can the pipe sound take over.
    if (rolling->isPlaying()) rolling->Stop();
    if (!onPipes) return;
    engine::AudioSource* pipe = pipeRollingSound.Get();
    if (!Present(pipe != nullptr, kPipeRollingSound, "pipeRollingSound")) return;
    // Along x the volume reaches its cap of 0.2 at speed 8, along z its cap of 0.3 at speed 24.
    const float pipeVolume =
        xDominant ? math::Clamp(speed / 40.0f, 0.0f, 0.2f) : math::Clamp(speed / 80.0f, 0.0f, 0.3f);
    if (!pipe->isPlaying()) {
        pipe->Play();
    } else if (speed > 10.0f) {
        pipe->pitch = xDominant ? 2.0f : 1.2f;
        pipe->volume = pipeVolume;
    } else {
        pipe->volume = pipeVolume;
        pipe->pitch = xDominant ? 1.0f + speed / 10.0f : 1.0f;
    }
}

void BallUserControl::Landing() {
    // Trigger volumes are not ground: a fall through a checkpoint or into the boundary lands
    // on nothing.
    engine::RaycastHit hit;
    // The ray starts at the ball's position and is 1 unit long, so ground further below counts as
    // being in the air.
    const bool hitGround =
        engine::Physics::Raycast(BallPosition(), Vec3(0.0f, -1.0f, 0.0f), hit, 1.0f, groundLayers,
                                 engine::QueryTriggerInteraction::Ignore);
    // jump still holds the last step's result, so the effect runs only in the first step that
    // finds ground after a miss. It must be updated after this block.
    if (hitGround && jump) {
        spdlog::info("Ground Hit");
        engine::ParticleSystem* effect = groundHitEffect.Get();
        if (Present(effect != nullptr, kGroundHitEffect, "groundHitEffect")) {
            if (!effect->gameObject()->activeInHierarchy()) effect->gameObject()->SetActive(true);
        }
        if (engine::AudioSource* sound = groundHitsound.Get();
            Present(sound != nullptr, kGroundHitsound, "groundHitsound")) {
            sound->Play();
        }
        if (effect) {
            // The effect is moved to the contact point before it plays, so that the burst starts
            // there.
            effect->transform()->SetPosition(hit.point);
            effect->Play();
        }
    }
    jump = !hitGround;
}

void BallUserControl::LookAhead() {
    const Vec3 ballPosition = BallPosition();
    // A ball at rest gives no direction, so the last look-ahead point is kept.
    if (math::Magnitude(ballPosition - previousPos) == 0.0f) return;
    pos = previousPos;
    dir = math::Normalized(ballPosition - previousPos);
    // The point is measured from the previous position: a move from z = 1 to z = 1.2 puts it at z
    // = 11, not 11.2.
    zForward = pos + dir * kLookAhead;
    if (Present(static_cast<bool>(followFrefab), kFollowFrefab, "followFrefab"))
        followFrefab->SetPosition(zForward);
    cameraTarget = zForward;
    previousPos = ballPosition;
}

void BallUserControl::DriveBall() {
    if (!Present(static_cast<bool>(ball), kBall, "ball")) return;
    // x and z also keep their values while a shot is pending, since they describe the last push.
    if (ball->ShootBall) return;
    x = std::abs(h);
    z = std::abs(v);
    ball->Move(move, MoveMultiplier(h, v));
}

// ---- Play start --------------------------------------------------------------------------

void BallUserControl::PlayButton() {
    if (SmoothFollow* follow = SmoothFollow::Existing()) {
        // The play values are copied before startMove is set, so the camera does not begin its
        // move with the old ones.
        follow->distance = follow->GamePlayCamera.Distance;
        follow->height = follow->GamePlayCamera.HeightSub;
        follow->reachDamping = follow->GamePlayCamera.ReachDamping;
        follow->heightDamping = follow->GamePlayCamera.HeightDamping;
        follow->startMove = true;
    }
    gameStart = true;
    if (Present(static_cast<bool>(rb), kRb, "rb")) rb->SetIsKinematic(false);
    // The kick waits until the body is no longer kinematic, because a kinematic body does not
    // react to forces. Each call of PlayButton schedules another kick.
    Invoke("MoveStart", 0.1f);
}

void BallUserControl::MoveStart() {
    if (!Present(static_cast<bool>(ball), kBall, "ball")) return;
    // Without a main camera there is no forward to kick along; the enable warning said so.
    if (Transform* camera = cam.Get()) ball->StartForce(camera);
}

// ---- Placement -------------------------------------------------------------------------

void BallUserControl::RefPosSetting(bool BakOn) {
    const Transform* self = bT.Get() ? bT.Get() : transform();
    const Vec3 ballPosition = self->position();
    if (Present(static_cast<bool>(t), kT, "t"))
        t->SetPositionAndRotation(ballPosition, self->rotation());
    pos = ballPosition;
    dir = math::Normalized(self->forward());
    zForward = pos + dir * kLookAhead;
    if (Present(static_cast<bool>(followFrefab), kFollowFrefab, "followFrefab"))
        followFrefab->SetPosition(zForward);
    cameraTarget = zForward;
    // Without this, the next LookAhead would take the jump to a new place for rolling and aim the
    // camera along it.
    previousPos = ballPosition;
    if (BakOn) Invoke("CameraBack", 0.5f);
}

void BallUserControl::CameraBack() {
    if (SmoothFollow* follow = SmoothFollow::Existing()) follow->CameraOnBack();
}

void BallUserControl::SpawnPlayer(Transform* to) {
    if (!to) {
        SceneData::Error(*this, "SpawnPlayer was given no spawn point");
        return;
    }
    if (Present(static_cast<bool>(ball), kBall, "ball")) ball->gameObject()->SetActive(true);
    Transform* self = bT.Get() ? bT.Get() : transform();
    self->SetPositionAndRotation(to->position() + Vec3(0.0f, kSpawnRaise, 0.0f), to->rotation());
    if (Present(static_cast<bool>(t), kT, "t")) {
        t->SetLocalPosition(self->position());
        t->SetLocalRotation(math::kIdentity);
    }
    // This must follow the move of the ball: it reads the new pose and sets the marker again, now
    // with the ball's rotation.
    RefPosSetting(true);
}

void BallUserControl::ReSpawnPlayer(Transform* to) {
    if (!to) {
        SceneData::Error(*this, "ReSpawnPlayer was given no respawn point");
        return;
    }
    Transform* self = bT.Get() ? bT.Get() : transform();
    // Half the scale is the radius of a ball one unit wide at scale 1: a scale of 0.8 raises it by
    // 0.4. Unlike SpawnPlayer, this method leaves the look-ahead state as it is.
    const float raise = self->localScale().x / 2.0f;
    self->SetPositionAndRotation(to->position() + Vec3(0.0f, raise, 0.0f), to->rotation());
    if (Present(static_cast<bool>(t), kT, "t")) {
        t->SetLocalPosition(self->position());
        t->SetLocalRotation(self->rotation());
    }
}

void BallUserControl::ReSpawnEvent(Transform* /*to*/) {
    LevelManager* level = LevelManager::Existing();
    if (!Present(level != nullptr, kLevelManager, "the LevelManager instance")) return;
    // All normal models go off first, so the Origional case can switch on just the selected one.
    for (const auto& model : level->playerBalls) {
        if (GameObject* go = model.Get()) go->SetActive(false);
    }
    // An empty reference is passed over without an error.
    auto show = [](const engine::Ref<GameObject>& model, bool active) {
        if (GameObject* go = model.Get()) go->SetActive(active);
    };
    switch (level->BallType) {
        case SwitchBallType::Origional: {
            show(level->PaperBall, false);
            show(level->MetalBall, false);
            const int selected = engine::PlayerPrefs::GetInt(PrefKeys::kSelectedBallIndex, 0);
            if (GameObject* model =
                    SceneData::RequireAt(*level, level->playerBalls, selected, "playerBalls"))
                model->SetActive(true);
            break;
        }
        case SwitchBallType::MetalBall:
            show(level->PaperBall, false);
            show(level->MetalBall, true);
            break;
        case SwitchBallType::PaperBall:
            show(level->PaperBall, true);
            show(level->MetalBall, false);
            break;
        default:  // not a form: the model stays as it is
            break;
    }
    if (engine::Transform* icon = SceneData::Require(*level, level->ballIcon, "ballIcon"))
        icon->gameObject()->SetActive(false);
}

// A null object is handed on as a null transform, so the error is reported in one place.
void BallUserControl::SpawnPlayer(GameObject* to) { SpawnPlayer(to ? to->transform() : nullptr); }
void BallUserControl::ReSpawnPlayer(GameObject* to) {
    ReSpawnPlayer(to ? to->transform() : nullptr);
}
void BallUserControl::ReSpawnEvent(GameObject* to) { ReSpawnEvent(to ? to->transform() : nullptr); }

void BallUserControl::Jump(float power) {
    if (Present(static_cast<bool>(ball), kBall, "ball")) ball->Jump(power);
}

// ---- Looks -----------------------------------------------------------------------------

void BallUserControl::UpdateParticles() {
    const int k = engine::PlayerPrefs::GetInt(PrefKeys::kParticles, 0);
    // All trails go off before one goes on, so a changed selection never shows two. Key value 0
    // means no trail, and value 3 picks entry 2.
    for (const auto& trail : particlesPrefabs) {
        if (GameObject* go = trail.Get()) go->SetActive(false);
    }
    if (k == 0) return;
    if (GameObject* trail =
            SceneData::RequireAt(*this, particlesPrefabs, k - 1, "particlesPrefabs"))
        trail->SetActive(true);
}

void BallUserControl::UpdateBall() {
    // Only the copy is refreshed; the model on show does not change.
    ballIndex = engine::PlayerPrefs::GetInt(PrefKeys::kSelectedball, 0);
}

void BallUserControl::PlayCoinAnim() {
    const int last = static_cast<int>(_coinanimPrefab.size()) - 1;
    // With three entries the index runs 0, 1, 2, 0. The size is cast before the subtraction, so an
    // empty list gives last = -1 and index 0, which RequireAt has to turn down.
    coinanimIndex = coinanimIndex >= last ? 0 : coinanimIndex + 1;
    if (GameObject* anim =
            SceneData::RequireAt(*this, _coinanimPrefab, coinanimIndex, "_coinanimPrefab"))
        anim->SetActive(true);
    if (GameObject* text =
            SceneData::RequireAt(*this, _coinsTextPrefab, coinanimIndex, "_coinsTextPrefab"))
        text->SetActive(true);
}

void BallUserControl::PlayKeyAnim() {
    const int last = static_cast<int>(_coinsTextPrefab.size()) - 1;
    // The index is shared with PlayCoinAnim, so a key pickup also moves the coin cycle on, but
    // here it wraps at the length of the text list.
    coinanimIndex = coinanimIndex >= last ? 0 : coinanimIndex + 1;
    if (GameObject* text =
            SceneData::RequireAt(*this, _coinsTextPrefab, coinanimIndex, "_coinsTextPrefab"))
        text->SetActive(true);
    if (GameObject* key = SceneData::Require(*this, keyAnimPrefab, "keyAnimPrefab"))
        key->SetActive(true);
}

}  // namespace zelvo::game
