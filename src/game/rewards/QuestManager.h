#pragma once
// The quest panel, shown instead of the complete panel on every third level: the player opens
// three of the locked tiles; each turns its lock, flips and reveals a coin (one in three) or
// a skip, which flies to the row of collection slots. Three coins win 100 coins, three skips
// 10 skips (through the wallet's reward panels); a mixed set gives way to the complete panel
// 2 s after the third icon arrives.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class QuestManager : public engine::Component {
public:
    static constexpr int kOpens = 3;
    static constexpr int kCoinsWon = 100;

    engine::Ref<engine::GameObject> Reward;
    engine::Ref<engine::GameObject> quest;
    std::vector<engine::Ref<engine::GameObject>> rewardButtons;
    engine::Ref<engine::Image> lockAnimDemo;
    bool anim = true;
    int rvs = 0;
    engine::Ref<engine::GameObject> continueButton;
    std::vector<engine::Ref<engine::GameObject>> skips;
    std::vector<engine::Ref<engine::Image>> balls;
    std::vector<engine::Ref<engine::Image>> coins;
    int c = 0, b = 0, s = 0;
    engine::Ref<engine::Image> TextTarget;
    int chances = 3;
    engine::Ref<engine::GameObject> ballsImage, coisImage, skipsImage;
    engine::Ref<engine::GameObject> coinsText;
    engine::Ref<engine::GameObject> complete;
    engine::Ref<engine::GameObject> RVPanel;
    engine::Ref<engine::Text> textCounter;
    engine::Ref<engine::Image> imageFill;
    engine::Ref<engine::GameObject> noThanks, GetCoinsPanel;
    int counter = 3;
    float limitCounter = 0.0f;
    engine::Ref<engine::AudioSource> lockSound, getCoinSound, completeSound;
    int countClick = 0;

    void OnEnable() override;

    void OnQuestButton(int index);
    void CollectedImageOn(engine::GameObject* image);
    void ContinueRV();
    void Get_Coins();
    void waitAD_now();
    void waitAD();
    void off_R();
    void Chk_Coins() { RVReward(); }
    void RVReward();
    void Nothanks();
    void NoThanksDone();
    void NoThanksAction();
    void show_rv() {}
    void load_rv() {}

private:
    engine::Task Reveal(int index);
    engine::Task PanelsSwap();
    void SetButtonsInteractable(bool value);
};

}  // namespace zelvo::game
