/*
 * Turns the entry of the ball into a timed fall and the entry of props into a splash.
 * OnTriggerEnter latches `once`, gives the level manager this boundary and starts FallRoutine,
 * which limits the body's motion and raises its drag. While isFail is set, FixedUpdate adds the
 * extra pull; when the wait ends, LevelFailedINIT takes over. The constraints, the drag and `once`
 * are not restored here, so the respawn has to do that.
 */
#include "game/level/DropBoundary.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

using engine::RigidbodyConstraints;

ZELVO_COMPONENT(DropBoundary, engine::Component) {
    ZELVO_FIELDS(Ball, CustomGravityForce, once, isFail);
}

void DropBoundary::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject& entering = *other->gameObject();
    if (entering.CompareTag("Player") && !once) {
        // Set before anything else so that another Player-tagged collider entering during the fall
        // cannot start a second routine.
        once = true;
        PlayBallLost();
        // A collider without a body leaves Ball at its previous value, possibly the one from the
        // scene data.
        if (engine::Rigidbody* body = other->attachedRigidbody()) Ball = body;
        if (LevelManager* lm = LevelManager::Existing()) {
            // Every course has its own boundary: the respawn re-arms the one that caught
            // the ball.
            lm->DropBoundary = this;
            Splash(entering);
            isFail = true;
        }
        StartCoroutine(FallRoutine());
    } else if (entering.CompareTag("Props")) {
        Splash(entering);
        PlayBallLost();
    }
}

engine::Task DropBoundary::FallRoutine() {
    if (engine::Rigidbody* body = Ball.Get()) {
        // Straight down without turning: everything frozen but the vertical position.
        body->constraints = RigidbodyConstraints::FreezeAll;
        body->constraints = RigidbodyConstraints::FreezePositionX |
                            RigidbodyConstraints::FreezePositionZ |
                            RigidbodyConstraints::FreezeRotation;
        body->angularDrag = kFallDrag;
        body->drag = kFallDrag;
    }
    // Set here as well as on entry, so the extra pull also works in a scene without a level
    // manager.
    isFail = true;
    co_await engine::WaitForSeconds(kFallSeconds);
    // Cleared before the level manager is called, so a ball it puts back on the course is no
    // longer pulled down.
    isFail = false;
    if (LevelManager* lm = LevelManager::Existing()) lm->LevelFailedINIT();
}

void DropBoundary::FixedUpdate() {
    if (!isFail) return;
    if (engine::Rigidbody* body = Ball.Get()) {
        // The factor is negative and negated here: -1.7 gives 1.7 times gravity in gravity's own
        // direction, about -16.7 for a gravity of -9.81. Acceleration mode makes the effect
        // independent of the body's mass.
        body->AddForce(engine::Physics::gravity() * -CustomGravityForce,
                       engine::ForceMode::Acceleration);
    }
}

void DropBoundary::Splash(engine::GameObject& at) {
    LevelManager* lm = LevelManager::Existing();
    if (!lm) return;
    engine::ParticleSystem* splash = lm->WaterSplash.Get();
    if (!splash) return;  // a course without the splash effect just falls silently
    // There is one shared effect, so a new entry moves it away from the previous splash.
    splash->transform()->SetPosition(at.transform()->position());
    splash->gameObject()->SetActive(true);
    splash->Play();
}

void DropBoundary::PlayBallLost() {
    SoundsManager* sounds = SoundsManager::Existing();
    if (!sounds) return;
    if (engine::AudioSource* lost = sounds->ballLost.Get()) lost->Play();
}

}  // namespace zelvo::game
