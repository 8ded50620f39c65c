#pragma once
// The selection highlight of a shop entry: while the component is enabled its `highlight`
// (a ring or badge) is shown and gently pulses; disabling it hides the highlight again. The
// ball shop switches it on only for the selected ball.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace zelvo::game {

class SelectionPulse : public engine::Component {
public:
    engine::Ref<engine::GameObject> highlight;
    float amplitude = 0.06f;  // scale swing around 1
    float period = 1.2f;      // seconds per pulse, real time so a paused game still pulses

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace zelvo::game
