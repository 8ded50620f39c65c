#pragma once
// The chance panel opened on a fall with no chance left: a 3-2-1 countdown ring, a wait
// overlay while a rewarded video is asked for, the bought chance and the "no thanks" way out.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class ChancePanelManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> Reward;  // wait overlay
    engine::Ref<engine::Image> imageFill;    // countdown ring
    engine::Ref<engine::Text> counter;       // countdown digits
    engine::Ref<engine::Button> noThanks;
    float fillTime = 3.0f;

    void OnEnable() override;
    void Update() override;

    void GiveChance();
    void Get_Coins();
    void waitAD_now();
    void waitAD();
    void off_R();
    void Chk_Coins();
    void RVReward();
    void ActivateNoThanks();
    void NoThanks();
    void show_rv() {}
    void load_rv() {}

    bool counting() const { return counting_; }

private:
    void ShowNoThanks();
    float elapsed_ = 0.0f;
    bool counting_ = false;
};

}  // namespace zelvo::game
