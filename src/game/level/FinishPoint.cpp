/*
 * Runs a countdown in Update and, separately, a finish sequence started by the trigger. Start
 * takes the label from the ReferenceManager and sets the clock going; running out invokes
 * OnLevelFailed. The ball's entry starts Finish, which halts the body, reports to the UiManager
 * and invokes OnLevelComplete.
 */
#include "game/level/FinishPoint.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/level/ReferenceManager.h"
#include "game/level/SceneData.h"
#include "game/level/UiManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(FinishPoint, engine::Component) {
    ZELVO_FIELDS(OnLevelComplete, OnLevelFailed, timeRemaining, timerIsRunning, timeText);
}

void FinishPoint::Start() {
    if (ReferenceManager* refs = ReferenceManager::Existing()) {
        timeText = refs->timerText;
    } else {
        // The countdown still runs without a label; DisplayTime then just shows nothing.
        SceneData::Error(*this, "the scene has no ReferenceManager to take timerText from");
    }
    timerIsRunning = true;
}

void FinishPoint::Update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0.0f) {
        timeRemaining -= engine::Time::deltaTime();
        DisplayTime(timeRemaining);
    } else {
        // Reached on the frame after the time drops to zero or below, and only once, because
        // timerIsRunning is cleared here.
        timeRemaining = 0.0f;
        OnLevelFailed.Invoke();
        timerIsRunning = false;
    }
}

std::string FinishPoint::Format(float timeToDisplay) {
    // The added second makes a started second count as a full one: 75.4 becomes 76.4 and reads
    // 01:16, and 59.5 becomes 60.5 and reads 01:00.
    const float t = timeToDisplay + 1.0f;
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

void FinishPoint::DisplayTime(float timeToDisplay) {
    if (engine::Text* text = timeText.Get()) text->SetText(Format(timeToDisplay));
}

void FinishPoint::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    StartCoroutine(Finish(other->gameObject()));
}

engine::Task FinishPoint::Finish(engine::GameObject* ball) {
    // The ball may be destroyed during the wait, so it is held by reference and looked up again
    // afterwards.
    const engine::Ref<engine::GameObject> entered(ball);
    co_await engine::WaitForSeconds(0.3f);
    if (engine::GameObject* go = entered.Get()) {
        // The tagged collider may sit on a child of the object that carries the body, hence the
        // search through the parents.
        if (auto* body = go->GetComponentInParent<engine::Rigidbody>()) body->SetIsKinematic(true);
    }
    if (UiManager* ui = UiManager::Existing()) ui->LevelComplete();
    if (ReferenceManager* refs = ReferenceManager::Existing()) {
        if (engine::GameObject* panel = refs->gamePlayPanel.Get()) panel->SetActive(false);
    }
    OnLevelComplete.Invoke();
    co_await engine::WaitForSeconds(0.2f);
    gameObject()->SetActive(false);
}

}  // namespace zelvo::game
