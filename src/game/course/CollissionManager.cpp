/*
 * Reacts to what the ball touches by tag: collisions and trigger volumes set the pipe flag, play
 * rail effects, change move power or start the breaking sequence. OnTriggerEnter leads to
 * DestroyBallOn, which swaps the models, freezes the ball, moves the camera and starts
 * FailSequence. After a wait, that coroutine shows the model again and reports the failure to
 * LevelManager. Once links the two ends: the hazard branch sets it and the coroutine clears it.
 */
#include "game/course/CollissionManager.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/ball/Ball.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(CollissionManager, engine::Component) {
    ZELVO_FIELDS(boundaryCollision, boundaryCollisionSound, bUC, Once);
    ZELVO_OPS(DestroyBallOn);
}

void CollissionManager::SetOnPipes(bool on) {
    if (BallUserControl* control = SceneData::Require(*this, bUC, "bUC")) control->onPipes = on;
}

void CollissionManager::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("Boundary")) {
        if (engine::ParticleSystem* effect = boundaryCollision.Get()) effect->Play();
        if (engine::AudioSource* sound = boundaryCollisionSound.Get()) sound->Play();
        return;
    }
    if (other->CompareTag("Pipe")) SetOnPipes(true);
}

void CollissionManager::OnCollisionExit(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Pipe")) SetOnPipes(false);
}

void CollissionManager::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    // Once is tested here and not inside DestroyBallOn, so it limits hazard contacts but not
    // direct calls to that operation.
    if (go->CompareTag("HittedObj") && !Once) {
        spdlog::info("HittedBall");
        DestroyBallOn();
        Once = true;
    }
    if (go->CompareTag("Pipe")) SetOnPipes(true);
    if (go->CompareTag("PowerUp")) {
        BallUserControl* control = SceneData::Require(*this, bUC, "bUC");
        // Nothing in this class restores the earlier move power, so the change is not tied to
        // staying on the pad.
        if (Ball* motor = control ? control->ball.Get() : nullptr)
            motor->m_MovePower = kPowerUpMovePower;
    }
}

// Sets the flag again while the ball is inside a pipe volume, because the end of a "Pipe"
// collision clears it in OnCollisionExit.
void CollissionManager::OnTriggerStay(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag("Pipe")) SetOnPipes(true);
}

// Tests metal before paper, the same order as DestroyBallOn, so that with unchanged flags the
// model hidden there is the one shown again.
engine::GameObject* CollissionManager::ShownModel(LevelManager& lm) {
    if (lm.MetalBallChk) return lm.MetalBall.Get();
    if (lm.PaperBallChk) return lm.PaperBall.Get();
    const int index = lm.SelectedBallIndex();
    // The range is checked before the cast, since -1 would turn into a huge unsigned index. With
    // three balls, 0 to 2 are valid and 3 returns null, which the caller skips.
    if (index < 0 || index >= static_cast<int>(lm.playerBalls.size())) return nullptr;
    return lm.playerBalls[static_cast<std::size_t>(index)].Get();
}

void CollissionManager::DestroyBallOn() {
    LevelManager* lm = LevelManager::Existing();
    if (!lm) {
        SceneData::Error(*this, "the scene has no LevelManager to break the ball");
        return;
    }
    // 1. The shown model goes; its broken model is taken.
    engine::GameObject* broken = nullptr;
    if (lm->MetalBallChk) {
        if (engine::GameObject* model = lm->MetalBall.Get()) model->SetActive(false);
        broken = SceneData::Require(*lm, lm->MetalBallBr, "MetalBallBr");
    } else if (lm->PaperBallChk) {
        if (engine::GameObject* model = lm->PaperBall.Get()) model->SetActive(false);
        broken = SceneData::Require(*lm, lm->PaperBallBr, "PaperBallBr");
    } else {
        // Every ball model is hidden, not just the selected one; the selected index only picks the
        // broken model.
        for (const auto& model : lm->playerBalls) {
            if (engine::GameObject* go = model.Get()) go->SetActive(false);
        }
        broken = SceneData::RequireAt(*lm, lm->BreakAbleBalls, lm->SelectedBallIndex(),
                                      "BreakAbleBalls");
    }
    // 2. The ball stops where it broke.
    if (BallUserControl* control = BallUserControl::Existing()) {
        // A kinematic body ignores forces and gravity, so the ball stays put while the pieces fly.
        if (engine::Rigidbody* body = control->rb.Get()) body->SetIsKinematic(true);
    }
    // 3. The broken copy bursts from the ball. The scene keeps the broken models as hidden
    // templates, so the copy is shown; it removes itself a few seconds later.
    if (broken) {
        engine::GameObject* copy =
            engine::Instantiate(broken, transform()->position(), transform()->rotation());
        copy->SetActive(true);
    }
    // 4. The fail framing: the camera closes in on the pieces.
    if (SmoothFollow* cam = SceneData::Require(*lm, lm->FollowCamera, "FollowCamera")) {
        // These values are written straight into the camera, and nothing in this class puts the
        // old ones back.
        cam->distance = 2.0f;
        cam->height = 2.0f;
        cam->FailCheck = true;
        cam->heightDamping = 1.0f;
        cam->reachDamping = 200.0f;
        cam->startMove = false;
    }
    // 5.
    StartCoroutine(FailSequence());
}

engine::Task CollissionManager::FailSequence() {
    co_await engine::WaitForSeconds(kFailSeconds);
    // The manager is looked up afresh, as it may have gone during the wait.
    LevelManager* lm = LevelManager::Existing();
    if (lm) {
        if (engine::GameObject* model = ShownModel(*lm)) model->SetActive(true);
        if (!lm->isCompleted) lm->LevelFailed();
    }
    // Cleared even when no manager was found, so a later hazard contact can break the ball again.
    Once = false;
}

}  // namespace zelvo::game
