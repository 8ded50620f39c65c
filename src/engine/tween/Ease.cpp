/*
 * Maps tween progress to a blend factor with one closed formula per curve and keeps no state
 * between calls. Evaluate clamps the progress, resolves a NaN parameter to the default and picks
 * the formula. The In, Out and InOut flash cases first bend the progress with a quadratic curve,
 * then pass it to the local Flash, which folds it into a zigzag between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace zelvo::engine {
namespace {
constexpr float kHalfPi = 1.57079632679489661923f;

// With 3 segments, t = 0.4 gives u = 1.2, so k = 1 and f = 0.2; segment 1 runs backwards and the
// result is 0.8.
float Flash(float t, float param) {
    const int segments =
        std::isnan(param) ? Easing::kFlashCount : std::max(1, static_cast<int>(std::lround(param)));
    // Each segment runs from one end to the other; the playhead bounces between them.
    const float u = t * static_cast<float>(segments);
    int k = static_cast<int>(std::floor(u));
    float f = u - static_cast<float>(k);
    // At t = 1, k equals the segment count, one past the last. It is taken as the end of the last
    // segment: 3 segments finish at 1, 2 at 0.
    if (k >= segments) {
        k = segments - 1;
        f = 1.0f;
    }
    return (k % 2 == 0) ? f : 1.0f - f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float param) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = std::isnan(param) ? kBackOvershoot : param;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * 2.0f * kHalfPi));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        // With the default overshoot, t = 0.5 gives about 1.088, past the end value; t = 1 gives
        // exactly 1.
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::Flash:
            return Flash(t, param);
        case Ease::InFlash:
            return Flash(t * t, param);
        case Ease::OutFlash:
            return Flash(t * (2.0f - t), param);
        case Ease::InOutFlash:
            return Flash(t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t), param);
    }
    return t;
}

}  // namespace zelvo::engine
