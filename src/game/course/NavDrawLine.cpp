/*
 * Rebuilds a ground-following line on every update. Awake finds the LineRenderer on the same
 * object and sets its width; RoadPath then asks CalculateCurvePoints for fresh points and hands
 * them over. Nothing is cached between frames, so moved end points or ground show at the next
 * update.
 */
#include "game/course/NavDrawLine.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

namespace zelvo::game {

ZELVO_COMPONENT(NavDrawLine, engine::Component) {
    ZELVO_FIELDS(startPoint, endPoint, curveResolution, lineWidth, navMeshLayerMask, lineRenderer);
    ZELVO_OPS(RoadPath);
}

void NavDrawLine::Awake() {
    if (curveResolution < 1) {
        // With no steps the points between the ends are undefined; one step draws the ends.
        spdlog::error("NavDrawLine on {}: curveResolution {} is below 1; using 1",
                      gameObject()->Path(), curveResolution);
        curveResolution = 1;
    }
    // Replaces whatever renderer the scene data held. If none is found the reference stays empty,
    // and RoadPath returns early on each frame.
    lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) {
        spdlog::error("NavDrawLine on {}: the object has no LineRenderer; no guide line is drawn",
                      gameObject()->Path());
        return;
    }
    line->startWidth = lineWidth;
    line->endWidth = lineWidth;
}

void NavDrawLine::Update() { RoadPath(); }

void NavDrawLine::RoadPath() {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    const std::vector<engine::Vec3> points = CalculateCurvePoints();
    // The count is set on each call because curveResolution is a public field and may differ from
    // the last frame.
    line->SetPositionCount(static_cast<int>(points.size()));
    line->SetPositions(points);
}

std::vector<engine::Vec3> NavDrawLine::CalculateCurvePoints() const {
    // Applied again after Awake's check, as the field can change later and a zero here would
    // divide by zero below.
    const int steps = std::max(1, curveResolution);
    std::vector<engine::Vec3> points(static_cast<std::size_t>(steps) + 1, engine::Vec3(0.0f));
    const engine::Transform* from = startPoint.Get();
    const engine::Transform* to = endPoint.Get();
    if (!from || !to) return points;
    const engine::Vec3 a = from->position();
    const engine::Vec3 b = to->position();
    for (int i = 0; i <= steps; ++i) {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(steps), 0.0f, 1.0f);
        // With 10 steps and ends at x = 0 and x = 5, i = 4 gives t = 0.4 and x = 2. The ray starts
        // kRayHeight above this interpolated height, so ground higher than that is not found.
        const engine::Vec3 p = a + (b - a) * t;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(p + engine::Vec3(0.0f, kRayHeight, 0.0f),
                                     engine::Vec3(0.0f, -1.0f, 0.0f), hit,
                                     engine::Physics::kInfinity, navMeshLayerMask)) {
            points[static_cast<std::size_t>(i)] = hit.point;
        }
    }
    return points;
}

}  // namespace zelvo::game
