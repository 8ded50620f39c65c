#pragma once
// A glow flash on contact: each time the ball ("Player") bumps into the object, InnerGlow's
// main colour flashes to colors[1] and eases back to colors[0] (the resting colour). Each
// contact starts its own flash. InnerGlow is the renderer whose material glows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace zelvo::engine {
class MeshRenderer;
}

namespace zelvo::game {

class HitCounter : public engine::Component {
public:
    std::vector<engine::Color> colors;  // 0: resting, 1: flash; at least two
    engine::Ref<engine::MeshRenderer> InnerGlow;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Task Flash();
    void TweenTo(const engine::Color& to, float seconds);
};

}  // namespace zelvo::game
