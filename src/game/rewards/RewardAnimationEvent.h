#pragma once
// The multiplier panel: its animation sweeps a needle over the multiplier segments and calls
// Action with the multiplier shown; the claim control freezes it and, after a rewarded video,
// pays the level reward times that multiplier into the wallet.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class RewardAnimationEvent : public engine::Component {
public:
    engine::Ref<engine::GameObject> Reward;  // wait overlay while the video is asked for
    engine::Ref<engine::Animator> RewardAnim;
    std::vector<engine::Ref<engine::Transform>> TextScal;
    int a = 1;  // the multiplier last shown
    engine::Ref<engine::Text> t;
    engine::Ref<engine::Text> LevelRewardText;
    engine::Ref<engine::Transform> levelCompleteBall;
    std::vector<engine::Ref<engine::Transform>> levelcompleteBoxesPositions;  // declared
    engine::Ref<engine::Button> X2Button;                                     // declared
    engine::Ref<engine::Button> noThanks;                                     // declared
    engine::Ref<engine::AudioSource> popSound;

    void Action(int s);
    void ResetTextScale();
    void RewardButton();
    void PlayCompleteAnim();
    void PopSoundPlay();
    void RVAdCall();
    void Get_Coins();
    void waitAD_now();
    void load_rew();
    void Chk_Coins();
    void RVREwardMultiplier();
    void RewardMultiply();
    void LoadingScene();
    void RewardNotAllowChk_Coins() {}

    static constexpr float kPopDelay = 0.2f;
    static constexpr float kVideoDelay = 2.0f;
    static constexpr float kPayDelay = 1.5f;
};

}  // namespace zelvo::game
