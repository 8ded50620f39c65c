#pragma once
// The centre line of a course as the autopilot sees it: the course's waypoints joined into a
// polyline, the ball's place along it (progress in metres), points ahead of it, and the speed
// the line allows ahead (slower into tight turns, with room to brake before them).
#include <vector>

#include "engine/math/Math.h"

namespace zelvo::game {

class CoursePath {
public:
    void Load(std::vector<engine::Vec3> points);
    bool empty() const { return points_.size() < 2; }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    // Finds the ball on the line. `anywhere` searches the whole line for the nearest piece
    // (after a respawn); otherwise only a few segments around the last one, so that a line
    // that passes near itself does not make the ball jump ahead or back.
    void Locate(const engine::Vec3& position, bool anywhere);
    float progress() const { return progress_; }
    // The progress of the nearest point of the whole line to `position`, leaving the ball's
    // place alone (no copy of the line needed to ask).
    float ProgressOf(const engine::Vec3& position) const;
    // Signed horizontal distance of the ball from the line, positive to the line's right.
    float lateral() const { return lateral_; }

    engine::Vec3 PointAt(float s) const;
    engine::Vec3 DirectionAt(float s) const;  // horizontal unit direction of the line
    // The highest speed from which the ball can still slow down for every turn within
    // `horizon` metres ahead, braking at `brake` m/s^2 and turning at `lateral` m/s^2.
    float SpeedLimit(float horizon, float lateralAccel, float brake, float topSpeed) const;

private:
    struct Nearest {
        int segment = 0;
        float progress = 0.0f, lateral = 0.0f;
    };
    // The nearest point of segments `from` to `to` (height counted at a quarter), or the
    // ball's present place when the range is empty.
    Nearest Closest(const engine::Vec3& position, int from, int to) const;
    int SegmentAt(float s) const;

    std::vector<engine::Vec3> points_;
    std::vector<float> cumulative_;  // horizontal arc length at each point
    std::vector<float> radius_;      // turn radius at each point (large on straights)
    int segment_ = 0;
    float progress_ = 0.0f;
    float lateral_ = 0.0f;
};

}  // namespace zelvo::game
