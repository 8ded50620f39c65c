/*
 * Turns a list of waypoints into a polyline measured by horizontal arc length and answers
 * questions about it. Load builds the per-point tables and puts the stored place back at the
 * start. Locate then updates that place through Closest, and SpeedLimit reads it, so its answer is
 * only as fresh as the last Locate. PointAt, DirectionAt and ProgressOf work from their arguments
 * instead.
 */
#include "game/bot/CoursePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvo::game {

using engine::Vec3;

namespace {
constexpr float kStraightRadius = 1.0e4f;

Vec3 Flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }

float FlatLength(const Vec3& v) { return std::hypot(v.x, v.z); }
}  // namespace

void CoursePath::Load(std::vector<Vec3> points) {
    points_ = std::move(points);
    cumulative_.assign(points_.size(), 0.0f);
    radius_.assign(points_.size(), kStraightRadius);
    for (std::size_t i = 1; i < points_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + FlatLength(points_[i] - points_[i - 1]);
    // The radius at a point is the length of its two neighbouring segments over the heading
    // change between them: exact for points spread evenly along an arc.
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
        const Vec3 a = Flat(points_[i] - points_[i - 1]);
        const Vec3 b = Flat(points_[i + 1] - points_[i]);
        const float la = glm::length(a), lb = glm::length(b);
        // Points that coincide horizontally have no heading, so the radius stays at the straight
        // value and the division below never meets zero.
        if (la < 1e-3f || lb < 1e-3f) continue;
        // Rounding can push the cosine just past 1, where acos would return NaN.
        const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
        const float turn = std::acos(c);
        // Two 2 m segments that turn by 0.2 rad give 0.5 * (2 + 2) / 0.2 = 10 m.
        if (turn > 1e-3f) radius_[i] = std::min(kStraightRadius, 0.5f * (la + lb) / turn);
    }
    segment_ = 0;
    progress_ = 0.0f;
    lateral_ = 0.0f;
}

void CoursePath::Locate(const Vec3& position, bool anywhere) {
    if (empty()) return;
    const int last = static_cast<int>(points_.size()) - 2;
    // From segment 10 the local search covers 9 to 14; a ball that moved further needs `anywhere`.
    const int from = anywhere ? 0 : std::max(0, segment_ - 1);
    const int to = anywhere ? last : std::min(last, segment_ + 4);
    const Nearest n = Closest(position, from, to);
    segment_ = n.segment;
    progress_ = n.progress;
    lateral_ = n.lateral;
}

float CoursePath::ProgressOf(const Vec3& position) const {
    if (empty()) return progress_;
    return Closest(position, 0, static_cast<int>(points_.size()) - 2).progress;
}

CoursePath::Nearest CoursePath::Closest(const Vec3& position, int from, int to) const {
    Nearest n{segment_, progress_, lateral_};
    float best = std::numeric_limits<float>::max();
    for (int i = from; i <= to; ++i) {
        const Vec3 a = points_[i], b = points_[i + 1];
        const Vec3 ab = Flat(b - a);
        const float len2 = glm::dot(ab, ab);
        const float t =
            len2 > 1e-6f ? std::clamp(glm::dot(Flat(position - a), ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec3 closest = a + (b - a) * t;
        // Height counts too, so a ball on an upper deck is not placed on the one below.
        const Vec3 d = position - closest;
        const float dist = d.x * d.x + d.z * d.z + 0.25f * d.y * d.y;
        // The strict comparison lets the earlier segment win a tie, as at a shared waypoint.
        if (dist < best) {
            best = dist;
            n.segment = i;
            n.progress = cumulative_[i] + std::sqrt(len2) * t;
            const Vec3 dir = len2 > 1e-6f ? ab / std::sqrt(len2) : Vec3(0, 0, 1);
            // A line heading along +z has +x as its right.
            const Vec3 rightAxis{dir.z, 0.0f, -dir.x};
            n.lateral = glm::dot(Flat(position - closest), rightAxis);
        }
    }
    return n;
}

int CoursePath::SegmentAt(float s) const {
    // With points at 0, 5 and 9 m, s = 5 gives segment 1: a shared point belongs to the segment
    // that starts there. The clamp covers s before the start or at the end.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    const int i = static_cast<int>(it - cumulative_.begin()) - 1;
    return std::clamp(i, 0, static_cast<int>(points_.size()) - 2);
}

Vec3 CoursePath::PointAt(float s) const {
    if (empty()) return points_.empty() ? Vec3(0.0f) : points_.front();
    if (s >= length()) {
        // Beyond the end the line goes on straight, so the ball is steered over the finish.
        const Vec3 dir = DirectionAt(length());
        return points_.back() + dir * (s - length());
    }
    const int i = SegmentAt(std::max(0.0f, s));
    const float len = cumulative_[i + 1] - cumulative_[i];
    const float t = len > 1e-6f ? (std::max(0.0f, s) - cumulative_[i]) / len : 0.0f;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

Vec3 CoursePath::DirectionAt(float s) const {
    if (empty()) return {0, 0, 1};
    // Stepping back 1 mm from the end avoids a zero-length last segment, which has no direction.
    const int i = SegmentAt(std::min(s, length() - 1e-3f));
    const Vec3 d = Flat(points_[i + 1] - points_[i]);
    const float l = glm::length(d);
    return l > 1e-6f ? d / l : Vec3(0, 0, 1);
}

float CoursePath::SpeedLimit(float horizon, float lateralAccel, float brake, float topSpeed) const {
    float limit = topSpeed;
    // Starts at the point beginning the ball's segment, so the turn just entered still limits the
    // speed.
    for (std::size_t i = static_cast<std::size_t>(segment_); i < points_.size(); ++i) {
        const float ahead = cumulative_[i] - progress_;
        if (ahead > horizon) break;
        const float turnSpeed = std::sqrt(lateralAccel * radius_[i]);
        // From v² = turn² + 2 * brake * distance: a 10 m/s turn 30 m ahead with braking at 5
        // allows sqrt(100 + 300) = 20 m/s now.
        const float v = std::sqrt(turnSpeed * turnSpeed + 2.0f * brake * std::max(0.0f, ahead));
        limit = std::min(limit, v);
    }
    return limit;
}

}  // namespace zelvo::game
