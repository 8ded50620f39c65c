/*
 * Draws the state of the daily-rewards SDK onto scene objects by polling it. The enable hook, a
 * claim and a timer all end in Refresh, which reads everything afresh, so the panel keeps no copy
 * that could go stale. The SDK module is looked up on each use, and while there is none the tiles
 * stay as they were.
 */
#include "engine/sdk/DailyRewardsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sdk/DailyRewardsSdk.h"
#include "engine/sdk/SdkModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zelvo::engine {

ZELVO_COMPONENT(DailyRewardsPanel, Component) {
    ZELVO_FIELDS(days, claimButton, waitGroup);
    ZELVO_OPS(Claim, Refresh);
}

namespace {
// A tile without a child of that name is left alone, so scene data may omit a marker.
void SetChildShown(GameObject* tile, const char* name, bool on) {
    if (Transform* child = tile->transform()->Find(name)) child->gameObject()->SetActive(on);
}
}  // namespace

void DailyRewardsPanel::OnEnable() { Refresh(); }

void DailyRewardsPanel::Update() {
    sinceRefresh_ += Time::unscaledDeltaTime();
    if (sinceRefresh_ >= 0.5f) Refresh();
}

void DailyRewardsPanel::Claim() {
    if (SdkModule* sdk = SdkModule::Current()) sdk->dailyRewards().Claim();
    Refresh();
}

void DailyRewardsPanel::Refresh() {
    // Reset before the early return, so that without a module the next try also waits half a
    // second instead of coming every frame.
    sinceRefresh_ = 0.0f;
    SdkModule* sdk = SdkModule::Current();
    if (!sdk) return;
    const DailyRewardsSdk& daily = sdk->dailyRewards();
    const bool open = daily.CanClaim();
    const int next = daily.nextDay();
    for (std::size_t i = 0; i < days.size(); ++i) {
        GameObject* tile = days[i].Get();
        if (!tile) continue;
        const int day = static_cast<int>(i);
        if (Transform* prize = tile->transform()->Find("Prize")) {
            if (auto* text = prize->gameObject()->GetComponent<Text>();
                text && i < daily.prizes().size())
                text->SetText(std::to_string(daily.prizes()[i]));
        }
        // With next = 2, tiles 0 and 1 show Done and tile 2 shows Today once its prize is open.
        // When next wraps to 0, no tile shows Done.
        SetChildShown(tile, "Done", day < next);
        SetChildShown(tile, "Today", day == next && open);
    }
    if (Button* b = claimButton.Get()) {
        b->SetInteractable(open);
        b->gameObject()->SetActive(open);
    }
    if (GameObject* wait = waitGroup.Get()) wait->SetActive(!open);
}

}  // namespace zelvo::engine
