#pragma once
// Easing curves of the tweening library: map a tween's progress (0..1) to the blend factor
// between start and end. Back eases overshoot; flash eases blink between the two ends.
#include <limits>

namespace zelvo::engine {

enum class Ease {
    Unset,  // the library's default (TweenSystem::defaultEase, OutQuad unless changed)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

class Easing {
public:
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr int kFlashCount = 3;
    // Default per ease: the back overshoot, or the number of flash segments.
    static constexpr float kDefaultParam = std::numeric_limits<float>::quiet_NaN();

    // `param`: overshoot of the back eases (default 1.70158) or the number of segments of the
    // flash eases (default 3; odd counts end at the end value, even counts back at the start).
    // `ease` must not be Unset (resolve the default first).
    static float Evaluate(Ease ease, float t, float param = kDefaultParam);
};

}  // namespace zelvo::engine
