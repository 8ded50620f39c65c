// The autopilot's view of a course line: where the ball is along it and how fast the line
// lets it go.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bot/CoursePath.h"

namespace zelvo::game::test {
namespace {

using engine::Vec3;

// 20 m straight along +Z, then a right turn of `degrees` on a circle of `radius` (points
// every 15 degrees, as the course generator lays them), then 20 m straight on.
std::vector<Vec3> StraightTurnStraight(float radius, float degrees) {
    std::vector<Vec3> p{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    const int steps = static_cast<int>(degrees / 15.0f);
    for (int i = 1; i <= steps; ++i) {
        const float a = glm::radians(15.0f * i);
        p.push_back({radius * (1 - std::cos(a)), 0, 20 + radius * std::sin(a)});
    }
    const float a = glm::radians(degrees);
    const Vec3 dir{std::sin(a), 0, std::cos(a)};
    p.push_back(p.back() + dir * 10.0f);
    p.push_back(p.back() + dir * 10.0f);
    return p;
}

TEST(CoursePath, TurnsLimitTheSpeedAheadAndStraightsDoNot) {
    struct Case {
        float radius;
        float grip;
    };
    for (const Case c : {Case{12, 4.5f}, Case{20, 4.5f}, Case{12, 2.0f}}) {
        CoursePath path;
        path.Load(StraightTurnStraight(c.radius, 90));
        const float inTurn = std::sqrt(c.grip * c.radius);
        // In the middle of the turn the limit is the turn speed (within the polyline's error).
        path.Locate({c.radius * (1 - std::cos(0.7f)), 0, 20 + c.radius * std::sin(0.7f)}, true);
        EXPECT_NEAR(path.SpeedLimit(40, c.grip, 5, 30), inTurn, 0.05f * inTurn)
            << "radius " << c.radius;
        // 10 m before the turn, braking at 5 m/s^2 slows the ball to the turn speed by the
        // time it reaches the turn's first inner point (one 15 degree step into it).
        path.Locate({0, 0, 10}, true);
        const float step = 2 * c.radius * std::sin(glm::radians(7.5f));
        const float limit = path.SpeedLimit(40, c.grip, 5, 30);
        EXPECT_GE(limit, std::sqrt(inTurn * inTurn + 2 * 5 * 10) - 0.01f) << "radius " << c.radius;
        EXPECT_LE(limit, std::sqrt(inTurn * inTurn + 2 * 5 * (10 + step)) + 0.01f)
            << "radius " << c.radius;
        // A turn beyond the horizon does not count.
        path.Locate({0, 0, 0}, true);
        EXPECT_FLOAT_EQ(path.SpeedLimit(15, c.grip, 5, 30), 30.0f) << "radius " << c.radius;
    }
}

TEST(CoursePath, AHairpinDoesNotPullTheBallOntoTheOtherLeg) {
    // Up +Z, a 180 degree turn of radius 3, back down -Z 6 m to the side.
    CoursePath path;
    path.Load(StraightTurnStraight(3, 180));
    path.Locate({0, 0, 2}, true);
    const float start = path.progress();
    EXPECT_NEAR(start, 2.0f, 1e-3f);
    // Rolling up the first leg, one step at a time, nearer to the other leg (x = 6) than to
    // its own (x = 0): the ball stays on its own leg.
    for (float z = 3; z <= 18; z += 1) {
        path.Locate({3.5f, 0, z}, false);
        EXPECT_NEAR(path.progress(), z, 1e-3f) << "at z = " << z;
        EXPECT_NEAR(path.lateral(), 3.5f, 1e-3f) << "right of the line";
    }
    // After a respawn the whole line is searched: a ball put on the other leg is found there.
    path.Locate({6, 0, 10}, true);
    EXPECT_GT(path.progress(), 30.0f);
}

TEST(CoursePath, PointsBeyondTheEndContinueStraight) {
    CoursePath path;
    path.Load({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    EXPECT_FLOAT_EQ(path.length(), 20.0f);
    const Vec3 p = path.PointAt(25);
    EXPECT_NEAR(p.x, 15.0f, 1e-4f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    const Vec3 mid = path.PointAt(15);
    EXPECT_NEAR(mid.x, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace zelvo::game::test
