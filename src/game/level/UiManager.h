#pragma once
// The in-game UI manager (a scene singleton): pause and resume, next level, restart and main
// menu through the loading screen, the complete and failed panels of the scene reference
// registry, the race view and the switch between the race and the starter control sets.
#include "engine/core/Singleton.h"

namespace zelvo::engine {
class Text;
}

namespace zelvo::game {

class UiManager : public engine::SimpleSingleton<UiManager> {
public:
    engine::Ref<engine::GameObject> canvas;     // race canvas
    engine::Ref<engine::GameObject> cameraRCC;  // race camera
    bool rccControlls = false;                  // the race control set is active
    // Kept for the scene data; not used.
    engine::Ref<engine::GameObject> cameraCine;
    engine::Ref<engine::Text> onCompleteRewardText;
    engine::Ref<engine::Text> onCompleteRewardTotalText;
    engine::Ref<engine::Text> screenPositionText;

    void GamePaused();
    void Resume();
    void Next();
    void Restart();
    void MainMenu();
    void LevelComplete();  // the timed finish reached: complete panel, next level unlocked
    void LevelFailed();
    void StartRace();
    void NOSOnOff(bool on);
    void SwitchControlls();
    void VideoAdReward();
    void waitAD_now();
    void waitAD_Later() {}
    void Check() {}
    void RaceFinish() {}
    void CotrollsSet() {}
    void SwitchRCCControlsLeft() {}
    void GetCoins() {}

    // The pause keeps the game crawling at a thousandth of its speed rather than stopping it.
    static constexpr float kPausedTimeScale = 0.001f;
    static constexpr const char* kMainMenuScene = "MainMenu";

private:
    void LogIfOffline() const;
    void Show(const engine::Ref<engine::GameObject>& object, const char* field, bool active);
};

}  // namespace zelvo::game
