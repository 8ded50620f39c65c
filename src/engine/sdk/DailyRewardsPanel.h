#pragma once
// The daily-rewards component's own panel, placed by scene data: the calendar tiles (each
// with children "Prize" (a text), "Done" and "Today"), the claim button, interactable only
// (and shown) while a prize can be claimed, and a group shown while the next prize is still to
// come. It redraws when it opens, after a claim and twice a second.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {

class Button;
class GameObject;

class DailyRewardsPanel : public Component {
public:
    std::vector<Ref<GameObject>> days;
    Ref<Button> claimButton;
    Ref<GameObject> waitGroup;

    void OnEnable() override;
    void Update() override;
    void Claim();
    void Refresh();

private:
    float sinceRefresh_ = 0.0f;
};

}  // namespace zelvo::engine
