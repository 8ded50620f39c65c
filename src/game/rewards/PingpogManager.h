#pragma once
// The piggy-bank mini-game after a completed level: a carrier swings a ball over five slots,
// a tap drops it, the slot pays coins and adds 10 % to a bar kept across levels. One drop is
// free, a rewarded video buys three more; at 100 % the pig and the hammer come to life and,
// after a video, a tap breaks the pig for 3000 coins. Every way out loads the next level.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Animator;
class AudioSource;
class GameObject;
class Image;
class Rigidbody;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class PingpogManager : public engine::Component {
public:
    engine::Ref<engine::Animator> MovingObject;  // carries the ball while enabled
    engine::Ref<engine::Animator> Hammer;        // trigger "hit" swings it
    engine::Ref<engine::Animator> PigAnim;
    engine::Ref<engine::Rigidbody> Ball_Rigit;
    engine::Ref<engine::Image> FillBar;
    engine::Ref<engine::Text> IncreaseCoinsText;  // optional: the coin total after a payment
    engine::Ref<engine::Text> PercentageText;
    std::vector<engine::Ref<engine::GameObject>> Coins;  // payout display by slot
    bool OneTimeCheck = false;                           // a landing may still pay
    bool PercentageCompleted = false;                    // the bar reached 100 in this opening
    float FillAmount = 0.0f;                             // declared; not used
    int DropReward = 0;                                  // drops left, the one in progress included
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::GameObject> NothanksButton;
    engine::Ref<engine::GameObject> BreakableBtn;
    engine::Ref<engine::GameObject> TabToBreakBtn;
    engine::Ref<engine::GameObject> DropBtn;
    engine::Ref<engine::GameObject> Pigobj;
    engine::Ref<engine::GameObject> BreakablePig;
    engine::Ref<engine::GameObject> PigPlatform;
    engine::Ref<engine::GameObject> GamePlatForm;
    engine::Ref<engine::GameObject> RewardPanel;
    engine::Ref<engine::GameObject> CrossBtn;
    engine::Ref<engine::AudioSource> audio;
    engine::AudioClipPtr HammerMoveSound;
    engine::AudioClipPtr BreakPigSound;

    // The bar in percent (key "DropBallTotalPercent") and the wallet's coins (key "coins").
    static int DropBallTotalPercent();
    static void SetDropBallTotalPercent(int value);
    static int Totalcoins();
    static void SetTotalcoins(int value);

    void OnEnable() override;  // the opening
    void OnStart();            // drops the ball
    void ActiveCoinsReward(int index);
    void IncreaseReward();
    void AddCoins(int coins);
    void OnClickRewardThreeTimeDropVideo();
    void ThreeTimeReward();
    void OnClickRewardDropHitVideo();
    void HitHammer();
    void OnClickHitHammer();
    void OnClickLoadNextLevel();
    void SetImageFillAmount(float Amount, float delay);

    // Coins paid by slot 0 ... 4.
    static int SlotPayout(int index);
    static constexpr int kPigCoins = 3000;
    static constexpr int kStep = 10;
    static constexpr int kFull = 100;
    static constexpr int kVideoDrops = 3;

private:
    static constexpr float kStillSpeed = 0.1f;  // m/s: a falling ball slower than this rests
    static constexpr float kStillSeconds = 0.5f;
    static constexpr float kNudge = 0.8f;  // m/s sideways
    engine::Task Unstick();
    engine::Task NextBallReset();
    engine::Task IncreaseCoins(int index);
    engine::Task ActiveAnimation100Preccess();
    engine::Task HitHammerReward();
    void ShowFill(float seconds);
    void ReadyBall();
};

}  // namespace zelvo::game
