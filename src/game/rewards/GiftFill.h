#pragma once
// The gift box panel that opens after a completed level: its bar grows 20 % at each opening
// (kept in "fillamount" across levels and runs), a rewarded video grows it 20 % more, and a
// full box opens for 500 coins by video. Declining goes on to the quests on every third level,
// else to the level-complete panel.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class GiftFill : public engine::Component {
public:
    static constexpr float kStep = 0.2f;
    static constexpr int kGiftCoins = 500;

    engine::Ref<engine::GameObject> Reward;  // wait overlay
    float fillAmount = 0.0f;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Button> accel;
    engine::Ref<engine::Button> getGift;
    engine::Ref<engine::Button> noThanks;
    engine::Ref<engine::Text> fill;
    engine::Ref<engine::Text> rewardCoins;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::GameObject> continueButton;  // on the opened gift, after the coins
    float fil = 0.0f;
    float timer = 0.0f;
    bool calculate = false;
    engine::Ref<engine::GameObject> giftOpenAnimBox;
    engine::Ref<engine::GameObject> giftraw;
    engine::Ref<engine::GameObject> completePanel;
    engine::Ref<engine::GameObject> questPanel;
    engine::Ref<engine::AudioSource> completeMusic;
    bool acce = false;
    int val = 0;  // the pending video: 1 fill faster, 2 open the gift

    void Start() override;

    void Refill();
    void OpenGift();
    void Get_Coins();
    void load_rew();
    void waitAD_now();
    void Chk_Coins();
    void Accelerate();
    void GiftReward();
    void CollectCoins();
    void NoThanks();
    void NoThanksDelay();
    void Funk();
    void ActivateNoThanks();
    void NotRewardAlloat_Chk_Coins();
    void GetGift() {}

    // A fill step in progress.
    bool filling() const { return filling_ > 0; }

private:
    engine::Task Boxfiller(float increment);
    void ShowFill();
    int filling_ = 0;
};

}  // namespace zelvo::game
