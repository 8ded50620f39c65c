/*
 * Looks for layout mistakes in courses and returns them as readable lines; an empty list means
 * nothing was found. `Run` walks the courses of the scene's level managers and gathers what
 * `Check` says about each one. `Check` first joins the waypoints into a line, then measures spawn,
 * finish and checkpoints against it, and last compares the track pieces with the fall boundary. It
 * collects problems instead of stopping at the first, and returns early only where the later steps
 * would have nothing to measure against.
 */
#include "game/level/CourseChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/Activity.h"
#include "game/level/CheckPoint.h"
#include "game/level/DropBoundary.h"
#include "game/level/FinishTriggerEvent.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneChecks.h"

namespace zelvo::game {
using engine::GameObject;
using engine::Vec3;

namespace {

std::string At(const Vec3& p) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z); }

// Where a point lies along the waypoint line: its distance from the line and the length of
// line before its nearest point.
struct OnLine {
    // Starts at the largest float so that the first segment measured replaces it; a line without
    // segments leaves it there, which reads as far off the line.
    float distance = std::numeric_limits<float>::max();
    float along = 0.0f;
};

// Projects the point onto each segment and keeps the nearest hit. For the line (0,0,0), (10,0,0),
// (10,0,10) and the point (12,0,4), the first segment gives distance 4.47 at 10 m, the second
// distance 2 at 10 + 4 = 14 m, so the result is {2, 14}.
OnLine Locate(const std::vector<Vec3>& line, const Vec3& p) {
    OnLine best;
    float before = 0.0f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec3 a = line[i], ab = line[i + 1] - line[i];
        const float len2 = glm::dot(ab, ab);
        // The clamp keeps the hit between the segment's ends. Two waypoints at the same place have
        // length 0 and take t = 0, which avoids dividing by zero.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(p - (a + ab * t));
        // On a tie the earlier segment stays, and with it the smaller `along`.
        if (d < best.distance) best = {d, before + t * std::sqrt(len2)};
        before += std::sqrt(len2);
    }
    return best;
}

}  // namespace

std::vector<std::string> CourseChecks::Check(GameObject& course) {
    std::vector<std::string> problems;
    // The course name goes in front because `Run` merges the lines of many courses into one list.
    auto problem = [&](const std::string& text) { problems.push_back(course.name + ": " + text); };

    Activity* activity = course.GetComponent<Activity>();
    if (!activity) {
        problem("no Activity on the course root");
        return problems;
    }

    std::vector<Vec3> line;
    for (std::size_t i = 0; i < activity->wayPoints.size(); ++i) {
        engine::Transform* w = activity->wayPoints[i].Get();
        if (!w) {
            problem(fmt::format("waypoint {} is not set", i));
            // An unset waypoint is left out, so the next gap is measured across it and may be
            // reported as well.
            continue;
        }
        if (!line.empty() && glm::length(w->position() - line.back()) > kMaxWaypointGap) {
            problem(
                fmt::format("waypoints break before {} at {}: {:.1f} m from the one before "
                            "(at most {:.1f} m)",
                            w->gameObject()->name, At(w->position()),
                            glm::length(w->position() - line.back()), kMaxWaypointGap));
        }
        // Added even after a reported gap, so the next waypoint is measured from this one and a
        // single break is not reported again.
        line.push_back(w->position());
    }
    if (line.size() < 2) {
        problem("fewer than two waypoints: no line from the spawn to the finish");
        return problems;
    }

    if (engine::Transform* spawn = activity->playerPosToSpawn.Get()) {
        if (glm::length(spawn->position() - line.front()) > kOnLine)
            problem(fmt::format("the spawn point {} is not at the first waypoint {}",
                                At(spawn->position()), At(line.front())));
    } else {
        problem("no spawn point (playerPosToSpawn)");
    }

    const auto finishes = course.GetComponentsInChildren<FinishTriggerEvent>(true);
    if (finishes.empty()) {
        problem("no finish line (FinishTriggerEvent)");
    } else if (finishes.size() > 1) {
        problem(fmt::format("{} finish lines, one expected", finishes.size()));
    } else if (const Vec3 f = finishes[0]->transform()->position();
               glm::length(f - line.back()) > kOnLine) {
        problem(fmt::format("the finish line {} at {} is not at the last waypoint {}",
                            finishes[0]->gameObject()->name, At(f), At(line.back())));
    }

    // Checkpoints in the order of their indices must also come in that order along the line,
    // or a respawn sends the ball back past one it already passed.
    int lastIndex = std::numeric_limits<int>::min();
    // Below any real `along`, which starts at 0, so the first checkpoint can't count as out of
    // order.
    float lastAlong = -1.0f;
    for (const CheckPoint* cp : course.GetComponentsInChildren<CheckPoint>(true)) {
        const std::string& name = cp->gameObject()->name;
        if (cp->checkointIndex <= lastIndex)
            problem(fmt::format("checkpoint {} has index {}, not above the one before ({})", name,
                                cp->checkointIndex, lastIndex));
        // Taken over even when reported: indices 1, 3, 2, 3 give one problem, at the 2.
        lastIndex = cp->checkointIndex;
        const engine::Transform* at = cp->SpawnPos.Get();
        if (!at) {
            problem(fmt::format("checkpoint {} has no respawn point (SpawnPos)", name));
            continue;
        }
        const OnLine where = Locate(line, at->position());
        if (where.distance > kOnLine) {
            problem(fmt::format("checkpoint {} respawns at {}, {:.1f} m off the waypoint line",
                                name, At(at->position()), where.distance));
        } else if (where.along < lastAlong) {
            problem(
                fmt::format("checkpoint {} lies before the checkpoint ahead of it in index "
                            "order",
                            name));
        }
        // Keeps the farthest point so far: at 10, 30, 20 and 25 m both the 20 and the 25 are
        // reported, while keeping just the latest would let the 25 pass.
        lastAlong = std::max(lastAlong, where.along);
    }

    const auto boundaries = course.GetComponentsInChildren<DropBoundary>(true);
    if (boundaries.size() != 1) {
        problem(fmt::format("{} fall boundaries (DropBoundary), one expected", boundaries.size()));
        return problems;
    }
    const auto* box = boundaries[0]->gameObject()->GetComponent<engine::BoxCollider>();
    if (!box || !box->isTrigger) {
        problem("the fall boundary has no trigger BoxCollider");
        return problems;
    }
    const engine::Transform* bt = boundaries[0]->transform();
    const Vec3 centre = bt->TransformPoint(box->center);
    // Half the scaled size, the reach from the centre to each side: size 10 at scale 20 reaches
    // 100 m.
    const Vec3 half = box->size.get() * bt->lossyScale() * 0.5f;
    // The height is compared only for points inside the sides, so each point gets at most one
    // message. The box's top face has to lie at least `kBoundaryDepth` below the point; exactly
    // that much passes.
    auto checkUnder = [&](const std::string& what, const Vec3& p) {
        const bool inside = std::abs(p.x - centre.x) <= half.x - kBoundaryMargin &&
                            std::abs(p.z - centre.z) <= half.z - kBoundaryMargin;
        if (!inside)
            problem(
                fmt::format("{} at {} is not over the fall boundary (keep {:.0f} m inside "
                            "its sides)",
                            what, At(p), kBoundaryMargin));
        else if (centre.y + half.y > p.y - kBoundaryDepth)
            problem(fmt::format("{} at {} is less than {:.0f} m above the fall boundary", what,
                                At(p), kBoundaryDepth));
    };
    if (GameObject* track = activity->TrackObj.Get()) {
        // Takes the direct children of the track only, each by its transform's position and not by
        // its extent.
        for (int i = 0; i < track->transform()->childCount(); ++i) {
            const engine::Transform* piece = track->transform()->GetChild(i);
            checkUnder("piece " + piece->gameObject()->name, piece->position());
        }
    } else {
        problem("no track (TrackObj)");
    }
    return problems;
}

std::vector<std::string> CourseChecks::Run(engine::Scene& scene) {
    std::vector<std::string> problems;
    for (LevelManager* lm : SceneChecks::FindAll<LevelManager>(scene)) {
        for (const auto& level : lm->_Levels) {
            // Empty level slots are skipped without a message.
            if (GameObject* course = level.Get()) {
                for (std::string& p : Check(*course)) problems.push_back(std::move(p));
            }
        }
    }
    return problems;
}

}  // namespace zelvo::game
