#pragma once
// The level-selection screen: one button per course, styled by the player's progress
// ("unlockedLevels": passed, current, next with its video marker, locked), and the hand-over
// into play: the chosen level goes to "CurrentLevel" and the loader changes to "Garage".
// The same component serves the main menu's play and level buttons. When the buttons sit in a
// scrolling list, the list opens at the current level.
#include <vector>

#include "engine/core/Component.h"

namespace zelvo::engine {
class Button;
}

namespace zelvo::game {

class LevelSelection : public engine::Component {
public:
    engine::Ref<engine::Button> playButton;                 // kept for the scene data
    std::vector<engine::Ref<engine::Button>> levelButtons;  // level i at index i
    engine::Ref<engine::GameObject> uI;                     // hidden once a scene change starts
    engine::Ref<engine::GameObject> tMP;                    // kept for the scene data
    int Cc = 0;

    void Init();
    void LoadLevel(int n);
    void LoadLevelButton();
    void MainMenu();
    void UnlockCar();
    void VideoAdRewardLevelUnlock(int Index);
    void DoubleReward(int Index);
    void waitAD_now1();
    void waitAD_now();
    void waitAD_Later() {}
    void waitAD_Later1() {}
    void GetCoins();
    void PrintNumber(int c);

    void Start() override;

    // Button children by role.
    static constexpr int kLockChild = 0;
    static constexpr int kPassedChild = 1;
    static constexpr int kCurrentChild = 2;
    static constexpr int kNumberChild = 3;
    static constexpr int kVideoChild = 5;

    static constexpr const char* kPlayScene = "Garage";
    static constexpr const char* kLevelsScene = "ModeSelection";

private:
    void ChangeTo(const char* scene, bool interstetial);
    void HideUi();
    void ScrollToCurrent(int unlocked);
};

}  // namespace zelvo::game
