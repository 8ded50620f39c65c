#pragma once
// The settings panel of the menu scenes: the same switches and links as the gameplay scene's
// settings (which live on the level manager there), for scenes without a level manager.
#include "engine/core/Component.h"

namespace zelvo::game {

class PanelMusic;

class MenuSettings : public engine::Component {
public:
    engine::Ref<PanelMusic> panelMusic;  // the panel's own music, re-applied by Music

    void Music(int s);  // 0 on, 1 off
    void SFX(int s);
    void Haptics(int a);  // stored only: nothing vibrates
    void PrivacyPolicy();
    void MoreGames();

    static constexpr const char* kPrivacyPolicyLink = "links.privacy_policy";
    static constexpr const char* kMoreGamesLink = "links.more_games";

private:
    void OpenLink(const char* settingKey);
};

}  // namespace zelvo::game
