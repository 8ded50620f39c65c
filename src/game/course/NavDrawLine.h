#pragma once
// A guide line that hugs the ground between two points: every frame the straight line from
// startPoint to endPoint is cut into curveResolution steps and each of the curveResolution + 1
// points is dropped by a ray from 100 m above onto the layers of navMeshLayerMask. A point
// whose ray hits nothing stays at the origin, so courses keep the line over their ground.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace zelvo::engine {
class LineRenderer;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class NavDrawLine : public engine::Component {
public:
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    int curveResolution = 10;  // at least 1
    float lineWidth = 0.2f;
    engine::LayerMask navMeshLayerMask;
    engine::Ref<engine::LineRenderer> lineRenderer;  // the one on this object, found when created

    void Awake() override;
    void Update() override;

    void RoadPath();
    std::vector<engine::Vec3> CalculateCurvePoints() const;

    static constexpr float kRayHeight = 100.0f;
};

}  // namespace zelvo::game
