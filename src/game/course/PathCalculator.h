#pragma once
// The course progress bar (a scene singleton on an object that moves with the ball through
// the waypoint volumes). Three seconds after the first frame it takes the level activator's
// waypoints; from then on, after every frame's movement, `fill` shows how far along them the
// object is: 0 at the first waypoint, 1 once the last waypoint's volume is entered. Each
// segment counts 100, plus 100 for the run-in, in integers.
#include "engine/core/Singleton.h"

namespace zelvo::engine {
class Collider;
class Slider;
}  // namespace zelvo::engine

namespace zelvo::game {

class PathCalculator : public engine::SimpleSingleton<PathCalculator> {
public:
    engine::Ref<engine::Slider> fill;  // 0..1
    int currentWaypoint = 0;
    int totalDistance = 0;
    bool cal = false;
    float waypointsToWaypointDistance = 0.0f;
    float playertoWaypointDistance = 0.0f;
    float calculatedDistance = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Arms the bar when a level activator exists; otherwise it stays idle.
    void Init();
    void CalculateDistance();

    static constexpr float kInitDelay = 3.0f;  // seconds after the first frame
    static constexpr int kSegment = 100;

private:
    void SetFill(float value);
};

}  // namespace zelvo::game
