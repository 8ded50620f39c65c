#pragma once
// The demo scene's only behaviour: an object that moves by a delayed repeating call and
// spins by a task, logging what it does, so a run shows the frame loop at work.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace zelvo::app {

class DemoMover : public engine::Component {
public:
    float step = 0.5f;        // metres per hop
    float hopSeconds = 1.0f;  // seconds between hops
    float spinDegrees = 90.0f;
    int hops = 0;

    void Start() override;
    void Hop();

private:
    engine::Task Spin();
};

}  // namespace zelvo::app
