#pragma once
// The real gameplay scene with the reward panels: opening them as a player does, waiting for
// a rewarded video, watching or closing it, and reading the wallet.
#include <gtest/gtest.h>

#include "engine/device/Reachability.h"
#include "engine/sdk/SponsoredVideoOverlay.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/gameplay/GameplayWorld.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {

struct RewardsWorld : GameplayWorld {
    RewardsWorld() {
        engine::Reachability::SetOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
        MakeAdManager();  // the launch scene's, which the gameplay scene does not carry
    }
    static AdmobAdsManager* ads() { return AdmobAdsManager::Instance(); }

    // Visits the scene and waits on the start screen until the cover is gone.
    void VisitStartScreen() {
        Visit();
        Seconds(3.0f);
    }
    // The video opens 0.5 to 1 s after the offer; it is watched for `seconds` and closed
    // (a video of 5 s rewards when it has run out).
    void WatchVideo(float seconds) {
        for (int i = 0; i < 120 && !engine::SponsoredVideoOverlay::Showing(); ++i) engine.Frame();
        ASSERT_NE(engine::SponsoredVideoOverlay::Showing(), nullptr) << "no sponsored video";
        Seconds(seconds);
        ASSERT_TRUE(PressPersistent("/SponsoredVideo/CloseButton"));
        Seconds(0.2f);
    }
    static int Coins() { return Pref(PrefKeys::kCoins); }
};

}  // namespace zelvo::game::test
