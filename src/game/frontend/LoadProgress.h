#pragma once
// The smoothed progress of a held-back scene load, shared by the scene loader and the launch
// screen's consent-button load: the displayed value chases the load's progress at a bounded
// speed, so even an instant load shows a bar that fills over a few seconds.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class AsyncOperation;
class Component;
class Slider;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class LoadProgress {
public:
    // A held-back load stops at 0.9; the target reaches 1 when everything is ready.
    static constexpr float kHeldBackProgress = 0.9f;

    // `current` moved toward `target` by at most `maxDelta`.
    static float MoveTowards(float current, float target, float maxDelta);
    // Equal within the larger of a relative 1e-6 and eight times the smallest positive float.
    static bool Approximately(float a, float b);
    // The label for a displayed value 0..1: the percentage rounded to a whole number, "%".
    static std::string Percent(float value);

    // The bar's state, owned by the component that shows it.
    struct Display {
        float* currentValue;
        float* targetValue;
        const float* multiplier;  // full bars per second
        engine::Ref<engine::Slider> bar;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Component> owner;  // the fields above live in it
        std::function<void()> onFailed;        // the load did not build its scene
    };

    // Loads `scene` (single mode, activation held back) and shows the smoothed progress each
    // frame until the new scene replaces the old one. Logs "loading false" at the end when
    // `logEnd` is set. A load that fails ends the task with its error logged.
    static engine::Task Run(Display display, std::string scene, bool logEnd);
};

}  // namespace zelvo::game
