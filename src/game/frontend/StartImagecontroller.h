#pragma once
// The consent gate of the scene "Logo": asks for ad consent once (the consent panel), then
// plays the intro video, shows the logo and changes to the main menu through the loader.
#include <string>

#include "engine/core/Component.h"

namespace zelvo::engine {
class VideoPlayer;
}

namespace zelvo::game {

class StartImagecontroller : public engine::Component {
public:
    engine::Ref<engine::GameObject> myLoad;      // shown with the logo
    engine::Ref<engine::GameObject> AddLoder;    // kept for the scene data
    engine::Ref<engine::GameObject> PrivacyObj;  // the consent panel
    std::string tempaddsprite;                   // kept for the scene data
    engine::Ref<engine::GameObject> logo;
    int time = 0;  // kept for the scene data
    engine::Ref<engine::GameObject> video;
    engine::Ref<engine::VideoPlayer> vp;  // the intro

    void On_AgreeButton();
    void On_PrivacyButton();
    void LogoActivator();
    void StartLoading();
    void my_LoaD();
    void StopVideo();
    void On_NativeBanRun() {}

    void Awake() override;

    static constexpr float kIntroSeconds = 14.0f;  // consent to logo
    static constexpr float kLogoSeconds = 5.0f;    // logo to the scene change
    static constexpr const char* kMenuScene = "MainMenu";
    static constexpr const char* kConsentPrivacyLink = "links.consent_privacy";

private:
    void PlayIntro();
};

}  // namespace zelvo::game
