// The level manager's settings panel: music, effects and haptics switches and the web links.
#include "engine/audio/AudioSource.h"
#include "engine/core/Settings.h"
#include "engine/device/Browser.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/frontend/ScreenNotice.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

namespace {
constexpr const char* kNoBrowserNotice = "No browser could open the page";
}  // namespace

// ---- Sound and settings ---------------------------------------------------------------------

void LevelManager::Settings() {
    if (engine::Text* number = LevelNumber.Get()) number->gameObject()->SetActive(false);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->PlayBGMusicStop();
    // The panel's own music is silenced only by exactly 1, unlike the background tracks.
    if (engine::AudioSource* music = settingsSound.Get()) {
        music->volume = PlayerPrefs::GetInt(PrefKeys::kMusic, 0) == 1 ? 0.0f : 1.0f;
    }
}

void LevelManager::SettingsContinue() {
    if (engine::Text* number = LevelNumber.Get()) number->gameObject()->SetActive(true);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->PlayBGMusic();
}

void LevelManager::Music(int s) {
    PlayerPrefs::SetInt(PrefKeys::kMusic, s);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->SetSoundsVolume();
    Settings();
}

void LevelManager::SFX(int s) {
    PlayerPrefs::SetInt(PrefKeys::kSfx, s);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->SetSoundsVolume();
}

void LevelManager::Haptics(int a) {
    PlayerPrefs::SetInt(PrefKeys::kHaptics, a);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->SetSoundsVolume();
}

void LevelManager::ButtonClick() { PlayClick(); }

void LevelManager::PrivacyPolicy() {
    PlayClick();
    OpenLink(kPrivacyPolicyLink);
}

void LevelManager::MoreGames() {
    PlayClick();
    OpenLink(kMoreGamesLink);
}

void LevelManager::OpenLink(const char* settingKey) {
    const std::string url = engine::Settings::GetString(settingKey);
    if (url.empty()) {
        SceneData::Error(*this, std::string("the setting ") + settingKey +
                                    " is empty or missing, so there is no page to open");
        return;
    }
    // The browser facade refuses anything but http and https and logs why; the player sees a
    // short notice when no browser shows the page, rather than a tap that seems to do nothing.
    engine::Browser::OpenURL(url, [] {
        if (ScreenNotice* notice = ScreenNotice::Existing()) notice->Show(kNoBrowserNotice);
    });
}

}  // namespace zelvo::game
