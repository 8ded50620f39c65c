/*
 * Turns the follower's position among the waypoints into a slider value. Start schedules Init,
 * which fixes the total and sets cal; until then LateUpdate leaves the bar alone. Trigger entries
 * only record the current waypoint, and CalculateDistance combines it with the distance to the
 * next one.
 */
#include "game/course/PathCalculator.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "game/course/Index.h"
#include "game/level/Activity.h"

namespace zelvo::game {

ZELVO_COMPONENT(PathCalculator, engine::Component) {
    ZELVO_FIELDS(fill, currentWaypoint, totalDistance, cal, waypointsToWaypointDistance,
                 playertoWaypointDistance, calculatedDistance);
    ZELVO_OPS(Init, CalculateDistance);
}

void PathCalculator::Start() {
    // A duplicate of the singleton never schedules Init, so it does not arm itself.
    if (isDuplicate()) return;
    Invoke("Init", kInitDelay);
}

void PathCalculator::Init() {
    const Activity* activity = Activity::Existing();
    if (!activity) {
        spdlog::info("PathCalculator on {}: no level activator; the progress bar stays idle",
                     gameObject()->Path());
        return;
    }
    cal = true;
    totalDistance = static_cast<int>(activity->wayPoints.size()) * kSegment + kSegment;
}

void PathCalculator::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Waypoint")) return;
    const Index* index = other->gameObject()->GetComponent<Index>();
    if (!index) {
        spdlog::error("PathCalculator: waypoint volume {} has no Index; progress kept at {}",
                      other->gameObject()->Path(), currentWaypoint);
        return;
    }
    // Taken as it is, with no check that it grows: entering an earlier volume again moves the bar
    // back.
    currentWaypoint = index->index;
}

void PathCalculator::LateUpdate() {
    if (cal) CalculateDistance();
}

void PathCalculator::CalculateDistance() {
    const Activity* activity = Activity::Existing();
    if (!activity) return;
    const auto& w = activity->wayPoints;
    const int length = static_cast<int>(w.size());
    // A volume with a stray index below 0 reads as the start.
    const int c = std::max(0, currentWaypoint);
    // Also covers lists of zero or one waypoint, which have no segment to measure, and keeps w[at
    // + 1] below in range.
    if (c >= length - 1) {
        SetFill(1.0f);
        return;
    }
    const auto at = static_cast<std::size_t>(c);
    const engine::Transform* from = w[at].Get();
    const engine::Transform* to = w[at + 1].Get();
    if (!from || !to) return;
    waypointsToWaypointDistance = glm::length(to->position() - from->position());
    // Measured in a straight line to the next waypoint, so it shrinks as the object nears the end
    // of the segment.
    playertoWaypointDistance = glm::length(to->position() - transform()->position());
    // Two waypoints on the same spot make a segment of no length: it counts as passed.
    calculatedDistance = waypointsToWaypointDistance > 0.0f
                             ? playertoWaypointDistance / waypointsToWaypointDistance * kSegment
                             : 0.0f;
    const int remaining = (length - c) * kSegment;
    // With 3 waypoints the total is 400. Halfway from waypoint 1 to 2, calculatedDistance is 50
    // and remaining is 200, so the bar shows 1 - 250/400 = 0.375. At waypoint 0 it is 1 - (100 +
    // 300)/400 = 0.
    SetFill(1.0f - (calculatedDistance + static_cast<float>(remaining)) /
                       static_cast<float>(totalDistance));
}

void PathCalculator::SetFill(float value) {
    if (engine::Slider* slider = fill.Get()) slider->SetValue(value);
}

}  // namespace zelvo::game
