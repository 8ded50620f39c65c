/*
 * Stores the player's switches and opens two web pages. A switch is written to the preferences
 * first and then applied through SoundsManager; Music also calls Open on its panel. The page
 * buttons play a click and give OpenLink a settings key, under which it looks up the address.
 */
#include "game/frontend/MenuSettings.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Settings.h"
#include "engine/device/Browser.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/PanelMusic.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(MenuSettings, engine::Component) {
    ZELVO_FIELDS(panelMusic);
    ZELVO_OPS(Music, SFX, Haptics, PrivacyPolicy, MoreGames);
}

namespace {
// Passes no value along, so the preference has to be written before this is called.
void ApplySwitches() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->SetSoundsVolume();
}
void Click() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
}
}  // namespace

void MenuSettings::Music(int s) {
    PlayerPrefs::SetInt(PrefKeys::kMusic, s);
    ApplySwitches();
    // Comes after the preference is stored, and only for a panel that is active and enabled; a
    // hidden one is left alone.
    if (PanelMusic* panel = panelMusic.Get(); panel && panel->isActiveAndEnabled()) panel->Open();
}

void MenuSettings::SFX(int s) {
    PlayerPrefs::SetInt(PrefKeys::kSfx, s);
    ApplySwitches();
}

void MenuSettings::Haptics(int a) {
    PlayerPrefs::SetInt(PrefKeys::kHaptics, a);
    ApplySwitches();
}

void MenuSettings::PrivacyPolicy() {
    Click();
    OpenLink(kPrivacyPolicyLink);
}

void MenuSettings::MoreGames() {
    Click();
    OpenLink(kMoreGamesLink);
}

// Receives the key instead of the address so that the error can name the setting that needs a
// value.
void MenuSettings::OpenLink(const char* settingKey) {
    const std::string url = engine::Settings::GetString(settingKey);
    if (url.empty()) {
        SceneData::Error(*this, std::string("the setting ") + settingKey +
                                    " is empty or missing, so there is no page to open");
        return;
    }
    engine::Browser::OpenURL(url);
}

}  // namespace zelvo::game
