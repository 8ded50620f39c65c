/*
 * Draws uniform ints and floats from one shared 64-bit generator. Range and value get their
 * numbers through Below, which turns raw output into an integer under a given span. The generator
 * belongs to the current engine, or is a process-wide fallback outside one, and each draw advances
 * it, so the order of calls decides which number a caller gets.
 */
#include "engine/device/Random.h"

#include <algorithm>
#include <random>

#include "engine/device/DeviceModule.h"

namespace zelvo::engine {
namespace {

__extension__ typedef unsigned __int128 U128;

std::mt19937_64& Generator() {
    if (DeviceModule* device = DeviceModule::Current()) return device->generator();
    // Outside an engine (tools): one generator with the default seed.
    static std::mt19937_64 fallback(0);
    return fallback;
}

// Uniform in [0, span) without modulo bias (Lemire's multiply-and-reject).
std::uint64_t Below(std::mt19937_64& g, std::uint64_t span) {
    U128 m = static_cast<U128>(g()) * span;
    std::uint64_t low = static_cast<std::uint64_t>(m);
    // The slow modulo is needed only when the low half is under span. The threshold is 2^64 mod
    // span: for span 10 it is 6, so low halves 0 to 5 are drawn again, which leaves every result
    // equally many inputs.
    if (low < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            m = static_cast<U128>(g()) * span;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

// 2^24 + 1 equally spaced values from 0 to 1, both ends included; all exact in float.
constexpr std::uint64_t kUnitSteps = 1u << 24;

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns before drawing, so an empty range leaves the generator's sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span from INT_MIN to INT_MAX is 4294967295 and would overflow an
    // int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(Below(Generator(), span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const std::uint64_t step = Below(Generator(), kUnitSteps + 1);
    if (step == 0) return minInclusive;
    if (step == kUnitSteps) return maxInclusive;
    const double u = static_cast<double>(step) / static_cast<double>(kUnitSteps);
    const double a = minInclusive, b = maxInclusive;
    const auto result = static_cast<float>(a + (b - a) * u);
    // Rounding must not leave the closed range.
    return std::clamp(result, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

float Random::value() { return Range(0.0f, 1.0f); }

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace zelvo::engine
