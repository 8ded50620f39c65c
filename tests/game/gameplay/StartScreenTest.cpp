// The start screen as a newcomer meets it, with a finger from an input script: a swipe up
// that starts on the PLAY button starts play (once), a tap on PLAY starts it, and PLAY
// followed by nothing costs no chance on the first course.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameplayWorld.h"
#include "engine/display/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/ball/BallUserControl.h"
#include "game/level/DropBoundary.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

using engine::Vec3;

constexpr const char* kPlay = "/MainCanvas/PlayButton";
constexpr float kStartAt = 2.8f;  // s: the camera has snapped behind the ball

// The centre of the PLAY button in script coordinates (pixels from the upper left).
engine::Vec2 PlayCentre(GameplayWorld& w) {
    engine::GameObject* go = w.Find(kPlay);
    EXPECT_NE(go, nullptr);
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr);
    if (!rt) return {0.0f, 0.0f};
    Vec3 c[4];
    rt->GetWorldCorners(c);
    const engine::Vec2 centre{0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y)};
    return {centre.x, static_cast<float>(engine::Screen::height()) - centre.y};
}

std::string Line(float at, const char* what, engine::Vec2 from, engine::Vec2 to, float secs) {
    char text[160];
    std::snprintf(text, sizeof text, "%.2f %s %.0f %.0f %.0f %.0f %.2f\n", at, what, from.x, from.y,
                  to.x, to.y, secs);
    return text;
}

float FlatSpeed(const BallUserControl* control) {
    const Vec3 v = control->rb->velocity();
    return std::hypot(v.x, v.z);
}

// A swipe up from the middle of PLAY, `pixels` long: 40 ends on the button (a lift over it),
// 200 ends well above it (where the hint's arrow points).
class SwipeFromPlay : public ::testing::TestWithParam<float> {};

TEST_P(SwipeFromPlay, StartsPlayOnce) {
    GameplayWorld w;
    w.Visit();
    w.Seconds(0.1f);
    const engine::Vec2 play = PlayCentre(w);
    w.Script(Line(kStartAt, "swipe", play, play + engine::Vec2(0.0f, -GetParam()), 0.15f));
    w.Seconds(kStartAt - 0.2f);
    auto* control = BallUserControl::Existing();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->gameStart);
    w.Seconds(0.7f);
    EXPECT_TRUE(control->gameStart) << "the swipe up from PLAY did not start play";
    // One start kick (10 m/s), not two: a lift over the button pressed nothing more.
    EXPECT_GT(FlatSpeed(control), 3.0f);
    EXPECT_LT(FlatSpeed(control), 8.0f);
    w.Seconds(0.3f);
    EXPECT_FALSE(w.Active("/MainCanvas")) << "the start screen is gone";
}

INSTANTIATE_TEST_SUITE_P(EndingOnAndAbovePlay, SwipeFromPlay, ::testing::Values(40.0f, 200.0f),
                         [](const auto& info) {
                             return info.param < 100.0f ? std::string("EndingOnPlay")
                                                        : std::string("EndingAbovePlay");
                         });

TEST(StartScreen, ATapOnPlayStartsPlay) {
    GameplayWorld w;
    w.Visit();
    w.Seconds(0.1f);
    const engine::Vec2 play = PlayCentre(w);
    char tap[80];
    std::snprintf(tap, sizeof tap, "%.2f tap %.0f %.0f\n", kStartAt, play.x, play.y);
    w.Script(tap);
    w.Seconds(kStartAt + 0.5f);
    auto* control = BallUserControl::Existing();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->gameStart) << "the tap on PLAY did not start play";
    EXPECT_GT(FlatSpeed(control), 3.0f) << "the start kick rolls the ball";
}

TEST(StartScreen, PlayThenNothingKeepsEveryChanceOnTheFirstCourse) {
    GameplayWorld w;
    w.Visit();
    w.Script(std::to_string(kStartAt) + " press " + kPlay + "\n");
    auto* control = BallUserControl::Existing();
    ASSERT_NE(control, nullptr);
    int falls = 0;
    bool falling = false;
    const int frames = static_cast<int>(40.0f / w.engine.config().frameSeconds);
    for (int i = 0; i < frames; ++i) {
        w.engine.Frame();
        bool now = false;
        for (const DropBoundary* b : engine::FindObjectsOfType<DropBoundary>())
            now = now || b->isFail;
        if (now && !falling) ++falls;
        falling = now;
    }
    EXPECT_TRUE(control->gameStart);
    EXPECT_EQ(falls, 0) << "the ball left alone fell off";
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kChance), 5);
    EXPECT_LT(FlatSpeed(control), 0.5f) << "the ball left alone comes to rest";
    EXPECT_GT(control->transform()->position().y, -0.5f) << "on the start stretch";
}

}  // namespace
}  // namespace zelvo::game::test
