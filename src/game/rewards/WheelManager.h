#pragma once
// The spin-wheel panel, on the wheel itself: one free spin per app run, more for a rewarded
// video; the segment the wheel stops on is a coin prize handed to the wallet's get-coins panel.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/rewards/SpinWheel.h"

namespace zelvo::engine {
class GameObject;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class WheelManager : public engine::Component {
public:
    // Coins by segment 1 to 8.
    static constexpr std::array<int, 8> kPrizes = {100, 180, 150, 80, 400, 300, 200, 50};

    // The free spin of this app run has been used (kept across scene reloads, not stored).
    static inline bool spiner = false;

    SpinWheel wheel;
    int money = 0;  // shown in `text`: the last prize
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> go;  // carries the spin button
    engine::Ref<engine::GameObject> win;
    engine::Ref<engine::Text> winT;
    engine::Ref<engine::GameObject> RVSpinButton;
    // The panel's way out; hidden while the wheel turns, so a spin is never cut off with
    // its prize unpaid.
    engine::Ref<engine::GameObject> closeButton;

    void Start() override;
    void OnDestroy() override;

    void Spin();
    void SPinRv();
    void show_spin();
    void SpinAdded();
    void RewardNotShow_SpinAdded() {}
    void OkWin();
    void OkWinDone();
    void ok();
    void UpdateText();

    bool spinning() const { return spinning_ > 0; }

private:
    void OnPrize(int segment);
    void SetSpinInteractable(bool value);
    void RequestSpinVideo();
    engine::Task RunSpin();

    int spinning_ = 0;
};

}  // namespace zelvo::game
