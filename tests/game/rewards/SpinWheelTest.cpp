// The spin wheel in the real gameplay scene: opened from the start screen, the prize is the
// segment drawn under the pointer, the wheel speeds up and slows down, one free spin per app
// run, more by video, and the panel's way out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/device/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/RewardsWorld.h"
#include "game/rewards/WheelManager.h"

namespace zelvo::game::test {
namespace {

const std::string kPanel = "/Panels/SpinPanel";
const std::string kCard = kPanel + "/Card";
const std::string kWheel = kCard + "/Wheel";

struct WheelWorld : RewardsWorld {
    WheelManager* wheel() {
        engine::GameObject* go = Find(kWheel);
        return go ? go->GetComponent<WheelManager>() : nullptr;
    }
    void Open() {
        ASSERT_TRUE(Press("/MainCanvas/RewardButton"));
        engine.Frame();
        ASSERT_TRUE(Active(kPanel));
        ASSERT_NE(wheel(), nullptr);
    }
    float Angle() { return Find(kWheel)->transform()->eulerAngles().z; }
    // Runs frames until the spin ends; returns each frame's turn in degrees.
    std::vector<float> RunSpin() {
        std::vector<float> turns;
        float last = Angle();
        engine.Frame();
        for (int i = 0; i < 60 * 12 && wheel()->spinning(); ++i) {
            engine.Frame();
            const float now = Angle();
            // Signed, in (-180, 180]: the last step may back off by a hair.
            float d = std::fmod(now - last + 540.0f, 360.0f) - 180.0f;
            turns.push_back(d);
            last = now;
        }
        EXPECT_FALSE(wheel()->spinning()) << "the spin did not end within 12 s";
        return turns;
    }
    // The prize printed on the wedge that lies under the pointer's tip, from the drawn layout.
    std::string PrizeUnderPointer() {
        engine::Transform* pointer = Find(kCard + "/Pointer")->transform();
        // The tip: the bottom of the pointer picture.
        auto* rt = pointer->gameObject()->GetComponent<engine::RectTransform>();
        engine::Vec3 corners[4];
        rt->GetWorldCorners(corners);
        const engine::Vec3 tip = (corners[0] + corners[3]) * 0.5f;
        std::string found;
        for (int k = 1; k <= 8; ++k) {
            const std::string path = kWheel + "/Segment" + std::to_string(k);
            engine::Transform* wedge = Find(path)->transform();
            const engine::Vec3 local = wedge->InverseTransformPoint(tip);
            const float a = std::atan2(local.y, local.x) * 180.0f / 3.14159265f;
            if (a >= 0.0f && a < 45.0f) {
                EXPECT_EQ(found, "") << "two wedges under the pointer";
                found = TextOf(path + "/Prize");
            }
        }
        return found;
    }
};

TEST(SpinWheel, ThePrizeIsTheSegmentUnderThePointerForEverySeed) {
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u, 99u, 1234u, 65535u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        WheelWorld w;
        w.VisitStartScreen();
        w.Open();
        engine::Random::InitState(seed);
        ASSERT_TRUE(w.Press(kCard + "/SpinButton"));
        EXPECT_FALSE(w.Active(kCard + "/CloseButton")) << "no way out while the wheel turns";
        const std::vector<float> turns = w.RunSpin();
        // About 100 steps a unit of spin time, one step a frame at 60 frames a second.
        EXPECT_GE(turns.size(), 195u);
        EXPECT_LE(turns.size(), 405u);

        const std::string prize = w.PrizeUnderPointer();
        ASSERT_NE(prize, "");
        EXPECT_TRUE(w.Active("/Panels/GetCoinsPanel"));
        EXPECT_EQ(w.TextOf("/Panels/GetCoinsPanel/Card/Amount"), prize);
        EXPECT_EQ(std::to_string(w.Pref(PrefKeys::kReward)), prize);
        EXPECT_EQ(w.TextOf(kCard + "/LastPrize/Value"), prize);
        EXPECT_TRUE(w.Active(kCard + "/CloseButton"));
    }
}

TEST(SpinWheel, SpeedsUpThenSlowsToAStop) {
    WheelWorld w;
    w.VisitStartScreen();
    w.Open();
    engine::Random::InitState(5);
    ASSERT_TRUE(w.Press(kCard + "/SpinButton"));
    const std::vector<float> turns = w.RunSpin();
    ASSERT_GT(turns.size(), 150u);
    const std::size_t n = turns.size();
    float top = 0.0f;
    for (float t : turns) top = std::max(top, t);
    EXPECT_NEAR(top, 20.0f, 0.5f) << "full speed is 20 degrees a step";
    EXPECT_LT(turns[2], 2.0f) << "it starts slowly";
    EXPECT_LT(turns[n - 2], 1.0f) << "and comes to rest";
    EXPECT_GT(turns[n - 100 - 20], 15.0f) << "the last unit of time slows it down";
}

TEST(SpinWheel, OneFreeSpinPerRunAndTheLockSurvivesAReload) {
    WheelWorld w;
    w.VisitStartScreen();
    w.Open();
    ASSERT_TRUE(w.Press(kCard + "/SpinButton"));
    w.RunSpin();
    ASSERT_TRUE(w.Press("/Panels/GetCoinsPanel/Card/CollectButton"));

    // The second press does not turn the wheel; it offers the video instead.
    const float rest = w.Angle();
    ASSERT_TRUE(w.Press(kCard + "/SpinButton"));
    w.Seconds(1.0f);
    EXPECT_EQ(w.Angle(), rest);
    EXPECT_TRUE(w.Active(kCard + "/RVSpinButton"));
    EXPECT_FALSE(w.Find(kCard + "/SpinButton")->GetComponent<engine::Button>()->interactable);

    // The way out: the panel closes and the level number is back.
    ASSERT_TRUE(w.Press(kCard + "/CloseButton"));
    EXPECT_FALSE(w.Active(kPanel));
    EXPECT_TRUE(w.Active("/MainCanvas/LevelNumAnim/LevelNumber"));

    // A reload in the same run: the panel opens locked.
    w.lm()->Restart();
    w.Seconds(3.0f);
    w.Open();
    EXPECT_TRUE(w.Active(kCard + "/RVSpinButton"));
    const float start = w.Angle();
    ASSERT_TRUE(w.Press(kCard + "/SpinButton"));
    w.Seconds(1.0f);
    EXPECT_EQ(w.Angle(), start);

    // The next app run has its free spin again.
    WheelWorld next;
    next.VisitStartScreen();
    next.Open();
    EXPECT_FALSE(next.Active(kCard + "/RVSpinButton"));
    ASSERT_TRUE(next.Press(kCard + "/SpinButton"));
    next.Seconds(0.5f);
    EXPECT_TRUE(next.wheel()->spinning());
}

TEST(SpinWheel, AWatchedVideoUnlocksOneSpinAndAClosedOneNothing) {
    WheelWorld w;
    w.VisitStartScreen();
    w.Open();
    ASSERT_TRUE(w.Press(kCard + "/SpinButton"));
    w.RunSpin();
    ASSERT_TRUE(w.Press("/Panels/GetCoinsPanel/Card/CollectButton"));
    ASSERT_TRUE(w.Press(kCard + "/SpinButton"));
    ASSERT_TRUE(w.Active(kCard + "/RVSpinButton"));
    w.UntilVideoReady(25);

    // Closed early: still locked.
    ASSERT_TRUE(w.Press(kCard + "/RVSpinButton"));
    w.WatchVideo(1.0f);
    EXPECT_TRUE(w.Active(kCard + "/RVSpinButton"));
    EXPECT_FALSE(w.Find(kCard + "/SpinButton")->GetComponent<engine::Button>()->interactable);

    // Watched to the end: one more spin.
    w.UntilVideoReady(25);
    ASSERT_TRUE(w.Press(kCard + "/RVSpinButton"));
    w.WatchVideo(5.5f);
    EXPECT_FALSE(w.Active(kCard + "/RVSpinButton"));
    ASSERT_TRUE(w.Press(kCard + "/SpinButton"));
    const std::vector<float> turns = w.RunSpin();
    EXPECT_GT(turns.size(), 150u);
    EXPECT_TRUE(w.Active("/Panels/GetCoinsPanel"));
}

TEST(SpinWheel, SegmentsByAngleAndTheGuardedSetters) {
    SpinWheel s;
    EXPECT_EQ(s.SegmentAt(0.0f), 1);
    EXPECT_EQ(s.SegmentAt(44.9f), 1);
    EXPECT_EQ(s.SegmentAt(45.0f), 2);
    EXPECT_EQ(s.SegmentAt(359.9f), 8);
    s.setMaxTime(1.0f);  // below minTime: refused
    EXPECT_EQ(s.maxTime, 4.0f);
    s.setMinTime(5.0f);  // above maxTime: refused
    EXPECT_EQ(s.minTime, 2.0f);
    s.setSlowingTime(2.0f);  // not below maxTime - minTime: refused
    EXPECT_EQ(s.timeToSlow, 1.0f);
    s.setSlowingTime(1.5f);
    EXPECT_EQ(s.timeToSlow, 1.5f);
    s.setOffset();
    EXPECT_FALSE(s.hasOffset());
    s.offSet = 1.0f;
    s.setOffset();
    EXPECT_EQ(s.offSet, 22.0f);  // (360 div 8) div 2
}

}  // namespace
}  // namespace zelvo::game::test
