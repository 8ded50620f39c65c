#pragma once
// The wallet: the coin and skip balances (keys "coins" and "skips", never cached), their
// on-screen counters, and the two reward panels through which other features announce coins
// and skips before the reward counter pays them. One per scene, found or created on first use.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"

namespace zelvo::game {

class CoinsManager : public engine::SimpleSingleton<CoinsManager> {
public:
    // The skip reward panel always announces this many.
    static constexpr int kSkipReward = 10;

    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Text> CoinsText;
    engine::Ref<engine::Text> skipsText;
    engine::Ref<engine::GameObject> getCoinsPanel;
    engine::Ref<engine::Text> getCoinsText;
    engine::Ref<engine::GameObject> getSkipsPanel;
    engine::Ref<engine::Text> getSkipsText;
    // Declared by the scenes; the wallet does not use them.
    engine::Ref<engine::GameObject> complete;
    engine::Ref<engine::AudioSource> coinsSound;

    int coins() const;
    int skips() const;

    void UpdateCoinsText();
    void AddCoins(int n);
    void AddSkips(int n);
    void MinusCoins(int n);
    void MinusSkips(int n);
    // Announces `amount` coins; the panel's collect action pays the stored "reward".
    void AddCoinsCounter(int amount);
    void AddSkipsCounter();
    void ActivateCoinsCanvas();
    void ShowCoins();
    void Shop();

    void Start() override;
};

}  // namespace zelvo::game
