#pragma once
// The reward counter: plays the pile animation (coin or skip icons that pop up, fly to their
// counter and vanish) and pays the pending reward (key "reward") into the wallet 2 s of real
// time later. One per scene, found or created on first use; every payment panel of the game
// collects through it.
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Singleton.h"
#include "engine/math/Math.h"

namespace zelvo::engine {
class AudioSource;
class GameObject;
class Text;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class CoinReward : public engine::SimpleSingleton<CoinReward> {
public:
    engine::Ref<engine::GameObject> pileOfCoins;  // parent of the coin pile items
    engine::Ref<engine::Text> counter;  // its parent's first child is the icon that pulses
    std::vector<engine::Ref<engine::Transform>> initialPos;  // start of coin item i
    std::vector<engine::Quat> initialRotation;  // made with coinsAmount entries, never filled
    int coinsAmount = 0;                        // 0 in scene data means 10
    engine::Ref<engine::GameObject> pileOfSkips;
    engine::Ref<engine::Text> SkipsCounter;
    std::vector<engine::Ref<engine::Transform>> SkipsInitialPos;
    std::vector<engine::Quat> SkipsInitialRotation;  // declared; the skip pile uses the above
    int SkipsAmount = 0;                             // declared; not used
    engine::Ref<engine::AudioSource> coinsSound;

    // Pile animation, then the pending "reward" paid as coins (the argument is not used).
    void CountCoins(int coins);
    // Pile animation of skips, then 10 skips paid (the argument is not used).
    void CountSkips(int skips);
    void PlayCoinsAnimation();  // animation only
    void PlaySound();

    void Start() override;

    static constexpr float kPayDelay = 2.0f;  // real seconds from the pile to the payment
    static constexpr float kSoundDelay = 0.6f;

private:
    // The common animation; false when the pile is not set up (nothing then flies).
    bool Pile(const engine::Ref<engine::GameObject>& pile,
              const std::vector<engine::Ref<engine::Transform>>& starts,
              const engine::Ref<engine::Text>& label, const char* pileField,
              const char* startsField);
    engine::Task PayCoins();
    engine::Task PaySkips();
    void EnsureRotations();
};

}  // namespace zelvo::game
