/*
 * Listens for daily-reward claims between OnEnable and OnDisable and banks each amount in the
 * preferences.
 */
#include "game/rewards/IntegrationDailyRewards.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/DailyRewardsSdk.h"
#include "engine/sdk/SdkModule.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(IntegrationDailyRewards, engine::Component) { ZELVO_OPS(OnClaimPrize); }

void IntegrationDailyRewards::OnEnable() {
    if (engine::SdkModule* sdk = engine::SdkModule::Current()) {
        // The listener holds a bare this, so OnDisable has to remove it before the component goes
        // away.
        sdk->dailyRewards().AddClaimListener(this, [this](int amount) { OnClaimPrize(amount); });
    }
}

void IntegrationDailyRewards::OnDisable() {
    if (engine::SdkModule* sdk = engine::SdkModule::Current())
        sdk->dailyRewards().RemoveClaimListener(this);
}

void IntegrationDailyRewards::OnClaimPrize(int amount) {
    // Adds to the stored sum, so claims not yet spent pile up: 100 and then 50 leave 150.
    PlayerPrefs::SetInt(PrefKeys::kMyRewardKey,
                        PlayerPrefs::GetInt(PrefKeys::kMyRewardKey) + amount);
    PlayerPrefs::Save();
}

}  // namespace zelvo::game
