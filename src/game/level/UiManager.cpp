/*
 * Drives the in-game screens: it shows and hides the registry's panels, sets the global time
 * scale, starts scene loads and swaps the two control sets. Button handlers play the click first
 * when a sounds manager exists, then do their step. Panels are fetched through SceneData::Require,
 * so a missing one is logged and only its own step is skipped. Scene changes hand the loading
 * manager's coroutine to this component to run. The unlocked level is kept in PlayerPrefs, while
 * the active control set is tracked by rccControlls.
 */
#include "game/level/UiManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/device/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/course/FunctionCallingPlayer.h"
#include "game/frontend/LoadingManager.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/Activity.h"
#include "game/level/LevelManager.h"
#include "game/level/ReferenceManager.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(UiManager, engine::Component) {
    ZELVO_FIELDS(canvas, cameraRCC, rccControlls, cameraCine, onCompleteRewardText,
                 onCompleteRewardTotalText, screenPositionText);
    ZELVO_OPS(GamePaused, Resume, Next, Restart, MainMenu, LevelComplete, LevelFailed, StartRace,
              NOSOnOff, SwitchControlls, VideoAdReward, waitAD_now, waitAD_Later, Check, RaceFinish,
              CotrollsSet, SwitchRCCControlsLeft, GetCoins);
}

void UiManager::GamePaused() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    LogIfOffline();
    ReferenceManager* registry = ReferenceManager::Instance();
    // The registry is passed as owner, so an error line names the object that holds the empty
    // reference, not this component.
    if (auto* panel = SceneData::Require(*registry, registry->pausePanel, "pausePanel")) {
        panel->SetActive(true);
    }
    // Runs even when the panel is missing. At 0.001, one real second advances scaled time by one
    // millisecond.
    engine::Time::SetTimeScale(kPausedTimeScale);
}

void UiManager::Resume() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    ReferenceManager* registry = ReferenceManager::Instance();
    if (auto* panel = SceneData::Require(*registry, registry->pausePanel, "pausePanel")) {
        panel->SetActive(false);
    }
    // Outside the panel check, so a missing panel cannot leave the game crawling.
    engine::Time::SetTimeScale(1.0f);
}

void UiManager::Next() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    // The level advances before the load starts; the gameplay scene is loaded under one name
    // whatever the level.
    if (LevelManager* levelManager = LevelManager::Existing()) levelManager->IncreaseLevel();
    if (LoadingManager* loader = LoadingManager::Existing()) {
        StartCoroutine(loader->LoadYourAsyncScene(LoadingManager::kGamePlay, false));
    }
}

void UiManager::Restart() {
    // The time scale is global: coming from the pause panel, 0.001 would otherwise carry over into
    // the load and the new scene.
    engine::Time::SetTimeScale(1.0f);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    LoadingManager* loader = LoadingManager::Existing();
    if (loader && active) StartCoroutine(loader->LoadYourAsyncScene(active->name(), false));
}

void UiManager::MainMenu() {
    engine::Time::SetTimeScale(1.0f);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    if (LoadingManager* loader = LoadingManager::Existing()) {
        StartCoroutine(loader->LoadYourAsyncScene(kMainMenuScene, false));
    }
}

void UiManager::LevelComplete() {
    LogIfOffline();
    if (Activity* activity = Activity::Existing()) {
        if (engine::GameObject* p = activity->player.Get()) p->SetActive(false);
    }
    ReferenceManager* registry = ReferenceManager::Instance();
    if (engine::GameObject* starter = registry->StarterPlayer.Get();
        starter && starter->activeSelf()) {
        starter->SetActive(false);
    }
    if (LevelManager* levelManager = LevelManager::Existing()) {
        // A missing key reads as 0. With 0 stored, finishing level 0 stores 1; finishing level 0
        // again compares 1 with 0 and changes nothing.
        const int unlocked = PlayerPrefs::GetInt(PrefKeys::kUnlockedLevels, 0);
        // Only finishing the furthest unlocked level opens the next one; replays do not.
        if (unlocked == levelManager->CurrentLevel) {
            PlayerPrefs::SetInt(PrefKeys::kUnlockedLevels, unlocked + 1);
        }
    }
    if (auto* panel = SceneData::Require(*registry, registry->completePanel, "completePanel")) {
        panel->SetActive(true);
    }
    if (auto* panel = SceneData::Require(*registry, registry->gamePlayPanel, "gamePlayPanel")) {
        panel->SetActive(false);
    }
}

// Unlike LevelComplete, this leaves the player objects and the unlocked level as they are.
void UiManager::LevelFailed() {
    LogIfOffline();
    ReferenceManager* registry = ReferenceManager::Instance();
    if (auto* panel = SceneData::Require(*registry, registry->failedPanel, "failedPanel")) {
        panel->SetActive(true);
    }
    if (auto* panel = SceneData::Require(*registry, registry->gamePlayPanel, "gamePlayPanel")) {
        panel->SetActive(false);
    }
}

// Only switches the race view on; the starter set and rccControlls stay unchanged.
void UiManager::StartRace() {
    Show(cameraRCC, "cameraRCC", true);
    Show(canvas, "canvas", true);
}

void UiManager::NOSOnOff(bool on) {
    // The boost object belongs to the timeline hook; without a hook there is nothing to show.
    if (FunctionCallingPlayer* hook = FunctionCallingPlayer::Existing()) hook->NosONOFF(on);
}

// Toggles from the flag, not from what is active in the scene: false turns the three race objects
// on and the four starter objects off, and the next call reverses it. Empty references are passed
// over without a log line.
void UiManager::SwitchControlls() {
    ReferenceManager* registry = ReferenceManager::Instance();
    const bool race = !rccControlls;
    // The list holds pointers so that the registry's references are not copied.
    for (const auto* ref : {&registry->RCCCamera, &registry->RCCCanvas, &registry->RCCPlayer}) {
        if (engine::GameObject* go = ref->Get()) go->SetActive(race);
    }
    for (const auto* ref : {&registry->StarterCamera, &registry->StarterCanvas,
                            &registry->StarterPlayer, &registry->StarterFollowCamera}) {
        if (engine::GameObject* go = ref->Get()) go->SetActive(!race);
    }
    rccControlls = race;
}

void UiManager::VideoAdReward() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    if (engine::Reachability::Current() != engine::Reachability::NotReachable) {
        // The tap continues in waitAD_now after 0.2 s; offline it ends with the log line.
        Invoke("waitAD_now", 0.2f);
    } else {
        spdlog::info("Internet Not Connected");
    }
}

void UiManager::waitAD_now() {
    // No reward is paid on this path: LoadReward is only ever written 0.
    if (PlayerPrefs::GetInt(PrefKeys::kLoadReward, 0) == 0) Invoke("waitAD_Later", 3.0f);
}

// Only logs; callers carry on the same way with or without a connection.
void UiManager::LogIfOffline() const {
    if (engine::Reachability::Current() == engine::Reachability::NotReachable) {
        spdlog::info("Internet Not Connected");
    }
}

// `field` is the name printed in the error line when the reference is empty or dangling.
void UiManager::Show(const engine::Ref<engine::GameObject>& object, const char* field,
                     bool active) {
    if (engine::GameObject* go = SceneData::Require(*this, object, field)) go->SetActive(active);
}

}  // namespace zelvo::game
