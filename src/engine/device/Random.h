#pragma once
// Uniform random numbers from the current engine's generator, which is seeded from
// EngineConfig::seed (--seed N), so a run with the same seed draws the same numbers.
// The mapping from generator output to ranges is our own, so it is the same on every
// standard library.
#include <cstdint>

namespace zelvo::engine {

class Random {
public:
    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive], both ends included (either order).
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float value();
    // Restarts the current engine's generator.
    static void InitState(std::uint64_t seed);
};

}  // namespace zelvo::engine
