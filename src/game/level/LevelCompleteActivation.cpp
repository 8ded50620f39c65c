/*
 * Shows the completion panel when enabled and, after the next click, replaces it with the PingPong
 * objects. OnEnable also marks the level as completed in the level manager. The click starts
 * NextPanelSequence, which reports LevelComplete, waits, silences the audio, opens the new objects
 * and finally hides the course and the old panel.
 */
#include "game/level/LevelCompleteActivation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(LevelCompleteActivation, engine::Component) {
    ZELVO_FIELDS(completePanel, PingPongPanel, PingPongGameObj, Audio);
    ZELVO_OPS(OnClickNextPanelActive, LoadInterAd);
}

// One stored half-second wait serves both short pauses of the sequence.
LevelCompleteActivation::LevelCompleteActivation() : delayShort(engine::WaitForSeconds(0.5f)) {}

void LevelCompleteActivation::OnEnable() {
    // Set before the panel opens, so anything that wakes with the panel already finds the level
    // completed.
    if (LevelManager* lm = LevelManager::Existing()) lm->LeveleCompletedCheck = true;
    if (engine::GameObject* panel = SceneData::Require(*this, completePanel, "completePanel")) {
        panel->SetActive(true);
    }
}

void LevelCompleteActivation::OnClickNextPanelActive() { StartCoroutine(NextPanelSequence()); }

void LevelCompleteActivation::LoadInterAd() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->InterstitialLoad_Show();
}

engine::Task LevelCompleteActivation::NextPanelSequence() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->HideBigBanner();
    if (LevelManager* lm = LevelManager::Existing()) lm->LevelComplete();
    co_await engine::WaitForSeconds(2.0f);
    // Together with the wait above, the switch comes 2.5 s after the click.
    co_await engine::detail::WaitAwaiter(delayShort);
    if (engine::AudioSource* audio = Audio.Get()) audio->SetEnabled(false);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->GameMusicActivation(false);
    // The piggy-bank mini-game; a scene without it goes straight on.
    if (engine::GameObject* game = PingPongGameObj.Get()) game->SetActive(true);
    if (engine::GameObject* panel = PingPongPanel.Get()) panel->SetActive(true);
    // The new panel is up for half a second before the old one and the course go, at about 3 s, so
    // no empty screen shows between them.
    co_await engine::detail::WaitAwaiter(delayShort);
    if (LevelManager* lm = LevelManager::Existing()) {
        if (engine::GameObject* course = lm->m_LevelInstance.Get()) course->SetActive(false);
    }
    if (engine::GameObject* panel = completePanel.Get()) panel->SetActive(false);
}

}  // namespace zelvo::game
