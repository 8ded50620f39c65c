/*
 * Checks the engine's random ranges for bounds, spread and repeatability. Range is a static call
 * with an integer form that leaves out its upper bound and a float form that may reach it. Each
 * test builds an engine first, and the seed in its configuration or a call to InitState fixes the
 * sequence that follows.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Random.h"

namespace zelvo::engine::test {
namespace {

TEST(Random, IntRangeExcludesTheUpperBound) {
    Engine engine;
    struct Case {
        int min, max;
        std::set<int> all;  // every value the range holds (empty: too many to list)
    };
    const std::vector<Case> cases = {
        {0, 3, {0, 1, 2}},
        {-3, 2, {-3, -2, -1, 0, 1}},
        {5, 6, {5}},
        {5, 5, {5}},  // empty range: the lower bound
        {7, 3, {7}},
        {INT_MAX - 2, INT_MAX, {INT_MAX - 2, INT_MAX - 1}},
        {INT_MIN, INT_MIN + 2, {INT_MIN, INT_MIN + 1}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // The widest listed range holds five values, so 2000 draws missing one of them is
        // practically impossible; equality checks for missing values and strays at once.
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(seen, c.all) << c.min << ".." << c.max;
    }
    for (int i = 0; i < 2000; ++i) {
        // The width of this range does not fit in an int, so it covers the arithmetic as well as
        // the excluded bound.
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_NE(v, INT_MAX);
    }
}

TEST(Random, IntRangeIsUniform) {
    Engine engine;
    int counts[10] = {};
    for (int i = 0; i < 20000; ++i) ++counts[Random::Range(0, 10)];
    // The standard deviation of a count is about 42, so a tolerance of 200 leaves ample room for
    // chance.
    for (int n : counts) EXPECT_NEAR(n, 2000, 200);
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
    Engine engine;
    struct Case {
        float min, max;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{-2.0f, -1.5f}, Case{3.0f, 3.0f}, Case{1.0f, 0.0f},
                         Case{0.1f, 0.7f}, Case{-1e30f, 1e30f}}) {
        // Bounds may come in reverse order, as in the case from 1 to 0.
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // Both start at the opposite end so that the first draw replaces them.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // The draws spread over the whole range.
        EXPECT_LE(seenLo - lo, (hi - lo) * 0.01f) << c.min << ".." << c.max;
        EXPECT_LE(hi - seenHi, (hi - lo) * 0.01f) << c.min << ".." << c.max;
    }
}

// Builds a fresh engine per call so the draws start from the seed, then mixes integer and float
// draws to cover both forms.
std::vector<float> Draws(std::uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    Engine engine(config);
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<float>(Random::Range(0, 1000)));
    for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0.0f, 1.0f));
    return out;
}

TEST(Random, TheSeedMakesRunsRepeatable) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
    EXPECT_EQ(Draws(0), Draws(0)) << "headless runs without --seed repeat too";

    Engine engine;
    Random::InitState(7);
    const int first = Random::Range(0, 1 << 30);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

}  // namespace
}  // namespace zelvo::engine::test
