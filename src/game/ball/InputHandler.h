#pragma once
// A swipe reader over the raw touches: the first finger's offset from where it went down
// (or last rested), with a dead zone, scaled to [-1, 1] into the class-wide inputX / inputY,
// which it also writes into the ball control's h and v every frame. The roller ball reads
// the class-wide values.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace zelvo::game {

class InputHandler : public engine::Component {
public:
    // Class-wide, as the roller ball reads them without an instance.
    static inline float inputX = 0.0f;
    static inline float inputY = 0.0f;
    static inline float inputZ = 0.0f;  // only ever cleared

    void Update() override;

private:
    engine::Vec2 start_{0.0f};
};

}  // namespace zelvo::game
