// The casual player's finger, watched through the input module as the game reads it: it
// strokes and lifts in turns within a thumb's limits, and the run's seed decides the strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BotWorld.h"
#include "engine/input/InputSystem.h"
#include "game/ball/BallUserControl.h"
#include "game/bot/CasualThumb.h"

namespace zelvo::game::test {
namespace {

struct Stroke {
    double down = 0.0, up = 0.0;  // game time of the first and the last frame it is held
    float fastest = 0.0f;         // px/s of its fastest frame
    engine::Vec2 from{0.0f}, to{0.0f};
};

// Frames of the casual run on course 1, as strokes of its finger.
std::vector<Stroke> Strokes(std::uint64_t seed, float seconds) {
    BotWorld w("casual", seed);
    w.Start(0);
    auto* input = w.engine.GetModule<engine::InputSystem>();
    const float dt = w.engine.config().frameSeconds;
    std::vector<Stroke> strokes;
    bool held = false;
    const int frames = static_cast<int>(seconds / dt);
    for (int i = 0; i < frames; ++i) {
        w.engine.Frame();
        const engine::Touch* t = input->FindTouch(CasualThumb::kFingerId);
        const bool down = t && t->phase != engine::TouchPhase::Ended;
        const double now = w.engine.time().time;
        if (down && !held) strokes.push_back({now, now, 0.0f, t->position, t->position});
        if (down) {
            Stroke& s = strokes.back();
            s.up = now;
            s.to = t->position;
            s.fastest = std::max(s.fastest, glm::length(t->deltaPosition) / dt);
        }
        held = down;
    }
    if (held) strokes.pop_back();  // cut off by the end of the run
    const BallUserControl* control = BallUserControl::Existing();
    EXPECT_TRUE(control && control->gameStart) << "the casual player did not start play";
    return strokes;
}

TEST(CasualThumb, StrokesAndLiftsWithinAThumbsLimits) {
    const std::vector<Stroke> strokes = Strokes(7, 30.0f);
    ASSERT_GE(strokes.size(), 30u) << "the casual player hardly touched the screen";
    const double frame = 1.0 / 60.0;
    bool sideways = false;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const Stroke& s = strokes[i];
        const double held = s.up - s.down + frame;
        EXPECT_GE(held, CasualThumb::kStrokeMin - 1e-6) << "stroke " << i;
        EXPECT_LE(held, CasualThumb::kStrokeMax + frame + 1e-6) << "stroke " << i;
        EXPECT_LE(s.fastest, CasualThumb::kMaxSpeed + 1.0f) << "stroke " << i;
        EXPECT_GT(glm::length(s.to - s.from), 10.0f) << "stroke " << i << " did not slide";
        if (std::abs(s.to.x - s.from.x) > 0.3f * std::abs(s.to.y - s.from.y)) sideways = true;
        if (i == 0) continue;
        const double lifted = s.down - strokes[i - 1].up - frame;
        EXPECT_GE(lifted, CasualThumb::kLiftMin - 1e-6) << "before stroke " << i;
    }
    EXPECT_TRUE(sideways) << "the casual player never steered sideways";
    // The first stroke is the swipe up that starts play.
    EXPECT_GT(strokes[0].to.y - strokes[0].from.y, 20.0f);
}

TEST(CasualThumb, TheSeedDecidesTheStrokes) {
    const auto key = [](const std::vector<Stroke>& strokes) {
        std::vector<float> k;
        for (const Stroke& s : strokes)
            k.insert(k.end(), {static_cast<float>(s.down), s.to.x, s.to.y});
        return k;
    };
    const auto a = key(Strokes(3, 12.0f));
    EXPECT_EQ(a, key(Strokes(3, 12.0f))) << "one seed, one run";
    EXPECT_NE(a, key(Strokes(4, 12.0f))) << "another seed, other strokes";
}

}  // namespace
}  // namespace zelvo::game::test
