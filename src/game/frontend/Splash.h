#pragma once
// The launch screen: the first start's 50 coins, the flag that marks a fresh launch, and the
// way on. With `ABCD` set it forwards to the consent gate's scene "Logo" after 3 s; clear, it
// fills its bar for 12 s and then loads the gameplay scene, asking for an app-open ad on the way.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/level/AppLaunch.h"

namespace zelvo::engine {
class Slider;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class Splash : public engine::Component {
public:
    bool ABCD = false;
    engine::Ref<engine::Slider> loadingBar;  // 0..100
    engine::Ref<engine::Text> progressText;
    float currentValue = 0.0f;  // displayed progress of the consent-button load
    float targetValue = 0.0f;
    // Set by every launch screen, read and cleared by the first level start of the launch.
    static inline bool& WelComeOn = AppLaunch::WelComeOn;
    float progressAnimationMultiplier = 0.25f;

    void PP();
    void YesNO();
    void LoadNextScene();
    void ChangeValueOFSlider(float value);
    void ShowAppOpenAd();
    void call();
    void bann() {}
    void ChangeValueToText() {}

    void OnEnable() override;
    void Start() override;

    static constexpr int kFirstStartCoins = 50;
    static constexpr float kForwardDelay = 3.0f;
    static constexpr float kBarSeconds = 12.0f;
    static constexpr float kAppOpenAdDelay = 6.0f;
    static constexpr const char* kGameplayScene = "zelvo_ball";
    static constexpr const char* kConsentScene = "Logo";
    static constexpr const char* kPrivacyPolicyLink = "links.privacy_policy";
};

}  // namespace zelvo::game
