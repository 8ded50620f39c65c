#pragma once
// A camera-facing ribbon through a list of points, its width and colour blended from the
// start to the end. Points are in world space unless useWorldSpace is off.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace zelvo::engine {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor{1.0f};
    Color endColor{1.0f};
    bool useWorldSpace = true;
    bool loop = false;
    std::string texture;  // TextureLibrary description; "" plain colour
    BlendMode blend = BlendMode::Transparent;
    // Metres the ribbon is drawn towards the camera: a line lying on a surface stays in front
    // of it instead of flickering into it.
    float depthOffset = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);  // new points start at the origin
    // Out-of-range indices are logged and ignored.
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;
};

}  // namespace zelvo::engine
