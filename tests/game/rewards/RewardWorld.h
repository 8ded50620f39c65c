#pragma once
// The real gameplay scene with the level reward and the piggy bank: a course finished by the
// level manager, the complete panel's buttons, the piggy-bank board, and rewarded videos
// watched to the end or closed early.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/device/Reachability.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/SponsoredVideoOverlay.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/gameplay/GameplayWorld.h"
#include "game/rewards/PingpogManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {

inline const std::string kCard = "/Panels/CompletePanel/Content/Card";
inline const std::string kPiggy = "/Panels/PiggyPanel";

struct RewardWorld : GameplayWorld {
    RewardWorld() {
        engine::Reachability::SetOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
        MakeAdManager();  // the launch scene's, which the gameplay scene does not carry
    }
    static int Coins() { return Pref(PrefKeys::kCoins) < 0 ? 0 : Pref(PrefKeys::kCoins); }
    static int Percent() { return PingpogManager::DropBallTotalPercent(); }
    PingpogManager* piggy() const {
        engine::GameObject* go = Find("/PiggyBank");
        return go ? go->GetComponent<PingpogManager>() : nullptr;
    }
    // A visit whose course is finished at once: the complete panel is open.
    void Finish() {
        Visit();
        Seconds(1.0f);
        ASSERT_NE(lm(), nullptr);
        lm()->InitComplete();
        Seconds(0.2f);
        ASSERT_TRUE(Active(kCard));
    }
    // A visit whose course is finished once a rewarded video is ready for the panel's offers.
    void FinishWithVideoReady() {
        Visit();
        UntilVideoReady();
        lm()->InitComplete();
    }
    // Finish, NEXT, and wait until the piggy bank is open.
    void ToPiggy() {
        Finish();
        ASSERT_TRUE(Press(kCard + "/NextButton"));
        Seconds(3.2f);
        ASSERT_TRUE(Active(kPiggy + "/DropButton"));
    }
    // Runs until the drop ball has landed in a slot (at most 3 s).
    bool UntilLanded() {
        for (int i = 0; i < 180 && piggy()->OneTimeCheck; ++i) engine.Frame();
        return !piggy()->OneTimeCheck;
    }
    // The sponsored video opens within `seconds`; it is watched for `watch` seconds and closed.
    void Video(float watch, float seconds = 0.7f) {
        Seconds(seconds);
        for (int i = 0; i < 120 && !engine::SponsoredVideoOverlay::Showing(); ++i) engine.Frame();
        ASSERT_NE(engine::SponsoredVideoOverlay::Showing(), nullptr) << "no sponsored video";
        Seconds(watch);
        engine::GameObject* close = engine::GameObject::Find("/SponsoredVideo/CloseButton");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->GetComponent<engine::Button>()->Press());
        Seconds(0.1f);
    }
    // Drops the ball straight into slot `i` (from just above it) through the real trigger.
    void DropInto(int i) {
        PingpogManager* p = piggy();
        ASSERT_NE(p, nullptr);
        engine::GameObject* slot = Find("/PiggyBank/Board/Slot" + std::to_string(i));
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(Press(kPiggy + "/DropButton"));
        engine::Rigidbody* ball = p->Ball_Rigit.Get();
        ball->SetPosition(slot->transform()->position() + engine::Vec3(0, 0.9f, 0));
        ball->SetVelocity(engine::Vec3(0.0f));
    }
};

}  // namespace zelvo::game::test
