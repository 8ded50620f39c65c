#pragma once
// The state of one running tween, kept by the TweenSystem. Game code holds TweenHandles.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenEnums.h"

namespace zelvo::engine {

struct TweenRecord {
    // Built-in targets are read and written through plain functions (no allocation, and
    // cheap enough for thousands of tweens a frame); custom ones through `Extras`.
    using GetVector = Vec4 (*)(Object*);
    using SetVector = void (*)(Object*, const Vec4&);
    using GetRotation = Quat (*)(Object*);
    using SetRotation = void (*)(Object*, const Quat&);
    enum class Mode : std::uint8_t { Vector, Rotation, Custom, Callback };

    struct Extras {
        std::function<Vec4()> get;
        std::function<void(const Vec4&)> set;
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
    };

    std::uint64_t id = 0;
    Handle target;  // the tween ends silently once this is gone (slot 0: no target)
    Handle owner;   // the target's game object, so killing by object finds it
    Mode mode = Mode::Vector;
    std::uint8_t mask = 0xF;  // vector components written
    GetVector getVector = nullptr;
    SetVector setVector = nullptr;
    GetRotation getRotation = nullptr;
    SetRotation setRotation = nullptr;
    Vec4 from{0.0f}, to{0.0f};
    Quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};

    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    double position = 0.0;  // time into the current cycle
    Ease ease = Ease::Unset;
    float easeParam = Easing::kDefaultParam;
    int loops = 1;  // cycles in all; -1 forever
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    UpdateType update = UpdateType::Normal;
    bool ignoreTimeScale = false;
    bool started = false;
    bool paused = false;
    bool killed = false;
    bool completed = false;
    // A tween made during a pass (or a frame) starts advancing in the next one.
    std::uint64_t bornFrame = 0;
    double bornFixedTime = 0.0;
    std::unique_ptr<Extras> extras;

    bool hasTarget() const { return target.slot != 0; }
    bool alive() const { return !killed && !completed; }
    Extras& extra() {
        if (!extras) extras = std::make_unique<Extras>();
        return *extras;
    }
};

}  // namespace zelvo::engine
