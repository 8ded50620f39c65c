/*
 * Projects the follower onto its current segment, then walks the waypoints until the distance is
 * used up and puts the object there. A missing guide, activator or current waypoint leaves the
 * object where it was.
 */
#include "game/course/CourseLookAhead.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/course/PathCalculator.h"
#include "game/level/Activity.h"

namespace zelvo::game {

ZELVO_COMPONENT(CourseLookAhead, engine::Component) { ZELVO_FIELDS(distanceAhead); }

void CourseLookAhead::LateUpdate() {
    const PathCalculator* guide = PathCalculator::Existing();
    const Activity* activity = Activity::Existing();
    if (!guide || !activity) return;
    const auto& w = activity->wayPoints;
    const int length = static_cast<int>(w.size());
    if (length == 0) return;
    int c = std::clamp(guide->currentWaypoint, 0, length - 1);
    const engine::Transform* at = w[static_cast<std::size_t>(c)].Get();
    if (!at) return;
    engine::Vec3 point = at->position();
    if (c + 1 < length) {
        // The follower's place on its segment, then the rest of the distance along the line.
        if (const engine::Transform* next = w[static_cast<std::size_t>(c) + 1].Get()) {
            const engine::Vec3 seg = next->position() - point;
            const float len2 = glm::dot(seg, seg);
            if (len2 > 0.0f) {
                const engine::Vec3 from = guide->transform()->position() - point;
                // The clamped projection keeps the point on the segment: on a 10 m segment, a
                // follower 4 m along and 3 m aside gives 40 / 100 = 0.4, so 4 m along.
                point += seg * std::clamp(glm::dot(from, seg) / len2, 0.0f, 1.0f);
            }
        }
    }
    float left = distanceAhead;
    while (left > 0.0f && c + 1 < length) {
        const engine::Transform* next = w[static_cast<std::size_t>(c) + 1].Get();
        if (!next) break;
        const engine::Vec3 step = next->position() - point;
        const float d = glm::length(step);
        if (d >= left) {
            // With 12 m left and segments of 6 m and 10 m, the first is used whole and the point
            // stops at 6 / 10 of the second.
            point += step * (left / d);
            left = 0.0f;
            break;
        }
        point = next->position();
        left -= d;
        ++c;
    }
    transform()->SetPosition(point);
}

}  // namespace zelvo::game
