#pragma once
// Keeps its object on the course line a set distance ahead of the progress bar's follower:
// from the follower's place on the segment after its current waypoint, `distanceAhead`
// metres further along the level activator's waypoints (the last waypoint at most). The guide
// line ends here, so it leads along the course, bends included, rather than along the ball's
// own heading off the track.
#include "engine/core/Component.h"

namespace zelvo::game {

class CourseLookAhead : public engine::Component {
public:
    float distanceAhead = 12.0f;  // metres along the waypoints

    void LateUpdate() override;
};

}  // namespace zelvo::game
