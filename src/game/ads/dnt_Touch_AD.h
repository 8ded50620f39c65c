#pragma once
// The idle watchdog of a level: after `TiMer` seconds of game time without a touch (and
// while the level is neither completed nor failed) it logs "AdShow" once and asks the ad
// manager for an interstitial (which shows nothing); the next touch resets it.
#include "engine/core/Component.h"

namespace zelvo::engine {
class GameObject;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class dnt_Touch_AD : public engine::Component {
public:
    static dnt_Touch_AD* instance();

    int coins = 0;
    float TiMer = 15.0f;
    float LastUserInputTime = 0.0f;
    bool AlreadyShown = false;
    bool LoadAd = false;  // informational
    bool CutSceneOn = false;
    engine::Ref<engine::GameObject> CoinsShow;
    engine::Ref<engine::Text> TimeText;

    void re_set();
    void Chk_Coins();  // nothing in the game calls it

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace zelvo::game
