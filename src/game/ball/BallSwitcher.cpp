/*
 * Runs a gate that catches the player ball, changes its form and hands it back. The trigger locks
 * input and starts the carry; FixedUpdate then steers the body to Target and down to DownTarget,
 * with Movechk and DownChk marking the leg in progress. At the bottom UpNow swaps the models,
 * spawns debris of the old form and tweens the ball up again, and the tween's end calls
 * KinematicOff to release it. The level manager holds the ball forms and the visual ball that the
 * gate works on, while the gate's own models are just a preview.
 */
#include "game/ball/BallSwitcher.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ball/BallRotation.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::GameObject;
using engine::Vec3;

ZELVO_COMPONENT(BallSwitcher, engine::Component) {
    ZELVO_FIELDS(CurrentType, PaperBall, MetalBall, PlayerBalls, SpherePlayer, Target, DownTarget,
                 BUC, CheckPointAnim, OffUp, BallSpawnParticles, speed, MoveSpeed, Movechk, DownChk,
                 BaseCol, BreakMetal, BreakPaper, BallCollider, OnUpEvent);
    ZELVO_OPS(SwitchBallOn, UpNow, KinematicOff, makeStatic, TempFum);
}

namespace {

void Show(const engine::Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

bool Shown(const engine::Ref<GameObject>& object) {
    const GameObject* go = object.Get();
    return go && go->activeSelf();
}

// The one index is used for PlayerBalls, playerBalls and BreakAbleBalls, so the three lists must
// keep the same order.
int SelectedBall() { return engine::PlayerPrefs::GetInt(PrefKeys::kSelectedBallIndex, 0); }

}  // namespace

// ---- Preview -----------------------------------------------------------------------------

void BallSwitcher::Start() {
    // The check keeps a preview that is already scheduled from being queued twice.
    if (!IsInvoking("SwitchBallOn")) Invoke("SwitchBallOn", kPreviewDelay);
}

// Everything is hidden first, so at most the one model that matches CurrentType is left showing.
void BallSwitcher::SwitchBallOn() {
    for (const auto& model : PlayerBalls) Show(model, false);
    Show(PaperBall, false);
    Show(MetalBall, false);
    switch (CurrentType) {
        case SwitchBallType::PaperBall:
            Show(PaperBall, true);
            break;
        case SwitchBallType::MetalBall:
            Show(MetalBall, true);
            break;
        case SwitchBallType::Origional:
            if (GameObject* model =
                    SceneData::RequireAt(*this, PlayerBalls, SelectedBall(), "PlayerBalls"))
                model->SetActive(true);
            break;
    }
}

// ---- Capture and carrying -------------------------------------------------------------------

void BallSwitcher::Status(const char* text) {
    LevelManager* level = LevelManager::Existing();
    if (engine::Text* status = level ? level->BallSwitchTxt.Get() : nullptr) status->SetText(text);
}

// Puts Target at half the ball's vertical scale above its parent's origin: a scale of 0.7 gives a
// local y of 0.35. SpherePlayer must be set before the call, and the call has to be repeated
// whenever the ball's size changes.
void BallSwitcher::SetTargetHeight() {
    engine::Transform* top = SceneData::Require(*this, Target, "Target");
    const engine::Rigidbody* body = SpherePlayer.Get();
    if (!top || !body) return;
    Vec3 local = top->localPosition();
    local.y = body->transform()->localScale().y / 2.0f;
    top->SetLocalPosition(local);
}

void BallSwitcher::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    BallUserControl* control = other->gameObject()->GetComponent<BallUserControl>();
    if (!control) return;
    BUC = control;
    // The gate's own trigger: it works once.
    for (engine::Collider* own : gameObject()->GetComponents<engine::Collider>()) {
        // Just the trigger colliders are switched off; solid ones on the same object stay as they
        // are.
        if (own->isTrigger) own->SetEnabled(false);
    }
    LevelManager* level = LevelManager::Existing();
    if (level) level->BallType = CurrentType;
    // SetTargetHeight below measures this body, and FixedUpdate carries it.
    SpherePlayer = control->rb;
    // Input stays locked until SwitchForm, so that the player's pushes do not work against the
    // carry velocity.
    control->StopInput = true;
    if (engine::Animator* anim = CheckPointAnim.Get()) anim->SetTrigger("Up");
    if (engine::ParticleSystem* off = OffUp.Get()) off->gameObject()->SetActive(false);
    SetTargetHeight();
    Movechk = true;
    spdlog::info("MoveBall*******");
    Status("ReachPosition");
    if (BallRotation* spin = level ? level->BallRotation_Ref.Get() : nullptr) {
        spin->Target = Target;
        spin->OffRotation = true;
    }
}

// Steers the body straight at q and reports whether it was already within kArrival before this
// step. Dividing u by its own length removes the effect of speed and dt, so the pace is MoveSpeed
// alone: a gap of (0, 3, 4) with MoveSpeed 2 gives a velocity of (0, 1.2, 1.6). A speed of zero or
// less is clamped to 0 and stops the body.
bool BallSwitcher::CarryTowards(engine::Rigidbody& body, const engine::Transform& q, float dt) {
    const Vec3 p = body.position();
    const Vec3 u = (q.position() - p) * std::clamp(speed, 0.0f, 1.0f) / dt;
    const float size = engine::math::Magnitude(u);
    // The threshold avoids dividing by zero when the body already sits on the target.
    body.SetVelocity(size <= 0.00001f ? Vec3(0.0f) : u / size * MoveSpeed);
    return engine::math::Magnitude(q.position() - p) <= kArrival;
}

void BallSwitcher::FixedUpdate() {
    if (!Movechk && !DownChk) return;
    engine::Rigidbody* body = SpherePlayer.Get();
    const engine::Transform* top = SceneData::Require(*this, Target, "Target");
    const engine::Transform* bottom = SceneData::Require(*this, DownTarget, "DownTarget");
    if (!body || !top || !bottom) return;
    const float dt = engine::Time::fixedDeltaTime();
    // At the top the base and the ball's collider go off so that the ball can sink through the
    // gate. BallCollider remembers which one to switch on again in KinematicOff.
    if (Movechk && CarryTowards(*body, *top, dt)) {
        Movechk = false;
        DownChk = true;
        if (engine::Collider* base = BaseCol.Get()) base->SetEnabled(false);
        BallCollider = body->gameObject()->GetComponent<engine::SphereCollider>();
        if (engine::Collider* ballCollider = BallCollider.Get()) ballCollider->SetEnabled(false);
    }
    // This is a separate test, not an else, so the step that reaches the top already sets the
    // velocity for the way down.
    if (DownChk && CarryTowards(*body, *bottom, dt)) {
        DownChk = false;
        UpNow();
    }
}

// ---- The switch -----------------------------------------------------------------------------

void BallSwitcher::SwitchForm() {
    LevelManager* level = LevelManager::Existing();
    if (!level) {
        SceneData::Error(*this, "the scene has no LevelManager for the ball forms");
        return;
    }
    switch (CurrentType) {
        case SwitchBallType::PaperBall:
            // The old form is known just from its model being active, so this test has to come
            // before the model is hidden.
            if (Shown(level->MetalBall)) {
                Show(level->MetalBall, false);
                BreakMetal = true;
            }
            Show(level->PaperBall, true);
            Show(level->MetalBall, false);
            for (const auto& model : level->playerBalls) Show(model, false);
            level->PaperBallChk = true;
            level->MetalBallChk = false;
            break;
        case SwitchBallType::MetalBall:
            if (Shown(level->PaperBall)) {
                Show(level->PaperBall, false);
                BreakPaper = true;
            }
            Show(level->PaperBall, false);
            Show(level->MetalBall, true);
            for (const auto& model : level->playerBalls) Show(model, false);
            level->MetalBallChk = true;
            level->PaperBallChk = false;
            break;
        case SwitchBallType::Origional:
            if (Shown(level->PaperBall)) {
                Show(level->PaperBall, false);
                BreakPaper = true;
            }
            if (Shown(level->MetalBall)) {
                Show(level->MetalBall, false);
                BreakMetal = true;
            }
            // The selected model is hidden along with the rest and then shown, so its OnEnable
            // runs again and BallStats writes that form's values.
            for (const auto& model : level->playerBalls) Show(model, false);
            if (GameObject* model =
                    SceneData::RequireAt(*this, level->playerBalls, SelectedBall(), "playerBalls"))
                model->SetActive(true);
            level->PaperBallChk = false;
            level->MetalBallChk = false;
            break;
    }
    const engine::Transform* bottom = DownTarget.Get();
    if (engine::Rigidbody* body = SpherePlayer.Get(); body && bottom)
        body->transform()->SetLocalRotation(bottom->rotation());
    if (BallUserControl* control = BUC.Get()) control->StopInput = false;
    // FixedUpdate has cleared this before it calls UpNow; it matters when UpNow comes by another
    // route, such as the timer in TempFum.
    Movechk = false;
}

// Leaves broken pieces of the old form at Target. With neither flag set, the pieces are those of
// the selected ball.
void BallSwitcher::SpawnDebris() {
    LevelManager* level = LevelManager::Existing();
    const engine::Transform* top = Target.Get();
    if (!level || !top) return;
    GameObject* debris = nullptr;
    if (BreakMetal) {
        debris = SceneData::Require(*this, level->MetalBallBr, "MetalBallBr");
    } else if (BreakPaper) {
        debris = SceneData::Require(*this, level->PaperBallBr, "PaperBallBr");
    } else {
        debris =
            SceneData::RequireAt(*this, level->BreakAbleBalls, SelectedBall(), "BreakAbleBalls");
    }
    // Cleared even when no debris model is found, so that a flag cannot carry over into a later
    // switch.
    BreakMetal = false;
    BreakPaper = false;
    if (!debris) return;
    GameObject* copy = engine::Instantiate(debris, top->position(), engine::math::kIdentity);
    copy->SetActive(true);  // the scene keeps the debris models hidden as templates
}

// The order matters. SwitchForm sets the Break flags that SpawnDebris reads, and showing the new
// model can change the ball's scale, so SetTargetHeight comes after it. The debris still appears
// at the height set for the old size, while the lift ends at the height for the new one.
void BallSwitcher::UpNow() {
    SwitchForm();
    SpawnDebris();
    SetTargetHeight();
    engine::Rigidbody* body = SpherePlayer.Get();
    if (!body) {
        SceneData::Error(*this, SceneData::Missing("SpherePlayer"));
        return;
    }
    if (const engine::Transform* top = Target.Get()) {
        // The body moves by tween here, not by velocity, and runs on the fixed step. In this class
        // KinematicOff is called just from this completion, so Target must be set for the ball to
        // be released.
        engine::Tween::Move(body->transform(), top->position(), kLiftSeconds)
            .SetUpdate(engine::UpdateType::Fixed)
            .OnComplete([self = engine::Ref<BallSwitcher>(this)] {
                if (BallSwitcher* gate = self.Get()) gate->KinematicOff();
            });
    }
    body->SetAngularVelocity(Vec3(0.0f));
    // Kinematic for the lift, so that gravity and contacts do not pull the ball off the tween's
    // path.
    body->SetIsKinematic(true);
    if (engine::ParticleSystem* effect = BallSpawnParticles.Get()) {
        effect->gameObject()->SetActive(true);
        effect->Play();
    }
    LevelManager* level = LevelManager::Existing();
    if (BallRotation* spin = level ? level->BallRotation_Ref.Get() : nullptr) {
        // Copy mode writes only the visual ball's own transform, so the turn built up on Parent
        // during the carry has to be reset separately.
        spin->OffRotation = false;
        spin->ResetRotation();
    }
    Status("Up Position");
    if (SoundsManager* sounds = SoundsManager::Existing())
        sounds->GenericFun(sounds->BallSwapSound);
}

// Ends the lift: undoes what the carry switched off and gives the ball back to physics.
void BallSwitcher::KinematicOff() {
    if (engine::Collider* base = BaseCol.Get()) base->SetEnabled(true);
    if (engine::Collider* ballCollider = BallCollider.Get()) ballCollider->SetEnabled(true);
    if (BallUserControl* control = BUC.Get()) control->RefPosSetting(false);
    engine::Rigidbody* body = SpherePlayer.Get();
    if (body) body->SetIsKinematic(false);
    if (SmoothFollow* follow = SmoothFollow::Existing()) {
        follow->BackSmooth = true;
        // Ball::Move sets startMove only when it frees a kinematic body itself. The gate has just
        // done that, so it must set the flag too, or the motor would not re-apply the form's
        // drags.
        follow->startMove = true;
    }
    if (engine::Animator* anim = CheckPointAnim.Get()) anim->gameObject()->SetActive(false);
    if (body) {
        // When this is the motor's body, these replace the limits from Ball::Start: the linear one
        // rises from 20 to 25, and the angular one becomes 20 in place of m_MaxAngularVelocity.
        body->maxAngularVelocity = 20.0f;
        body->maxLinearVelocity = 25.0f;
        body->useGravity = true;
    }
    Status("isKinematic Off");
    LevelManager* level = LevelManager::Existing();
    if (BallRotation* spin = level ? level->BallRotation_Ref.Get() : nullptr)
        spin->OffRotation = false;
    // Raised last, so listeners find the colliders, body and camera already restored.
    OnUpEvent.Invoke();
}

// ---- Alternative descent ---------------------------------------------------------------------

void BallSwitcher::makeStatic() {
    Status("Downward pos");
    Invoke("TempFum", 0.1f);
}

void BallSwitcher::TempFum() {
    engine::Rigidbody* body = SpherePlayer.Get();
    const engine::Transform* bottom = DownTarget.Get();
    if (body && bottom) engine::Tween::Move(body->transform(), bottom->position(), kLiftSeconds);
    // Counted from the start of the downward tween, so kLiftSeconds has to stay below 1 s, or that
    // tween and the lift in UpNow would move the body at the same time.
    Invoke("UpNow", 1.0f);
}

}  // namespace zelvo::game
