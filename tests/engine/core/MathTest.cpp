/*
 * Pins down the conventions of the math helpers: which way each axis turns, the range of returned
 * angles, the short way round the circle, and damping that does not overshoot.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace zelvo::engine {
namespace {

// The tolerance applies to the length of the difference, not to each component.
void ExpectVec(const Vec3& a, const Vec3& b) {
    EXPECT_LT(glm::length(a - b), 1e-4f) << a.x << "," << a.y << "," << a.z;
}

TEST(Math, TurningAboutYTakesForwardToRight) {
    ExpectVec(math::Euler(0, 90, 0) * math::kForward, math::kRight);
    ExpectVec(math::Euler(90, 0, 0) * math::kForward, Vec3(0, -1, 0));  // pitch down
}

// Different angle triples can describe the same rotation, so the test compares where forward and
// up end up instead of the angles themselves.
TEST(Math, EulerRoundTripsIntoZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 10, 5}, {0, 270, 0}, {45, 180, 90}, {300, 359, 1}};
    for (const Vec3& e : cases) {
        const Vec3 back = math::EulerAngles(math::Euler(e));
        ExpectVec(math::Euler(back) * math::kForward, math::Euler(e) * math::kForward);
        ExpectVec(math::Euler(back) * math::kUp, math::Euler(e) * math::kUp);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Math, ShortWayAngles) {
    EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::DeltaAngle(10, 350), -20);
    // Half of the +20 step is added to 350, and the 360 is not wrapped to 0.
    EXPECT_FLOAT_EQ(math::LerpAngle(350, 10, 0.5f), 360);
    float v = 0;
    float a = 350;
    for (int i = 0; i < 200; ++i) a = math::SmoothDampAngle(a, 10, v, 0.1f, 1e9f, 0.02f);
    // DeltaAngle makes 370 and 10 count as equal.
    EXPECT_NEAR(math::DeltaAngle(a, 10), 0, 0.01f);
}

TEST(Math, SmoothDampSettlesWithoutOvershoot) {
    float v = 0, x = 0, maxX = 0;
    for (int i = 0; i < 500; ++i) {
        x = math::SmoothDamp(x, 1, v, 0.3f, 1e9f, 0.02f);
        // Tracks the peak, since the final value would hide an earlier overshoot.
        maxX = std::max(maxX, x);
    }
    EXPECT_NEAR(x, 1, 1e-3f);
    EXPECT_LE(maxX, 1.0f + 1e-5f);
}

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
    ExpectVec(math::LookRotation(Vec3(1, 0, 1)) * math::kForward, math::Normalized(Vec3(1, 0, 1)));
    ExpectVec(math::LookRotation(Vec3(0, 0, -1)) * math::kRight, Vec3(-1, 0, 0));
}

}  // namespace
}  // namespace zelvo::engine
