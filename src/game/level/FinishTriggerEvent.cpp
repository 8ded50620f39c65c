/*
 * Splits a tagged object's entry into an immediate stage inside the trigger callback and a
 * coroutine that later hands over to LevelManager::InitComplete. The camera, level manager and
 * guide are looked up on use and skipped if absent. No state is kept between entries, so another
 * entry starts both stages again.
 */
#include "game/level/FinishTriggerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/camera/SmoothFollow.h"
#include "game/course/PathCalculator.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(FinishTriggerEvent, engine::Component) {
    ZELVO_FIELDS(ontriggerEnterDelay, tags, OnTriggerEnterEventInstant, OnTriggerEnterEvent,
                 OnTriggerExitEvent, finishPointTarget, finishStacks);
    ZELVO_OPS(StopBall);
}

void FinishTriggerEvent::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    for (const std::string& tag : tags) {
        if (!other->gameObject()->CompareTag(tag)) continue;
        // The delay below counts game time, so slow motion left on would stretch it.
        engine::Time::SetTimeScale(1.0f);
        OnTriggerEnterEventInstant.Invoke();
        if (SmoothFollow* cam = SmoothFollow::Existing()) cam->ChangeCamTarget();
        if (LevelManager* lm = LevelManager::Existing()) lm->SetMass();
        // The progress bar's follower (and the guide line it carries) ends with the course.
        if (PathCalculator* guide = PathCalculator::Existing())
            engine::Destroy(guide->gameObject());
        StartCoroutine(DelayedCompletion());
    }
}

engine::Task FinishTriggerEvent::DelayedCompletion() {
    co_await engine::WaitForSeconds(ontriggerEnterDelay);
    // InitComplete returns early once the level is completed, so overlapping runs advance it once;
    // the delayed actions still fire per run.
    if (LevelManager* lm = LevelManager::Existing()) lm->InitComplete();
    OnTriggerEnterEvent.Invoke();
}

void FinishTriggerEvent::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    // A tag listed twice invokes the exit actions twice.
    for (const std::string& tag : tags) {
        if (other->gameObject()->CompareTag(tag)) OnTriggerExitEvent.Invoke();
    }
}

void FinishTriggerEvent::StopBall() {
    if (LevelManager* lm = LevelManager::Existing()) lm->SetStopBall();
}

}  // namespace zelvo::game
