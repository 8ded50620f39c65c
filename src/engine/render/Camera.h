#pragma once
// A perspective camera looking along its transform's +Z, with X right and Y up on screen.
// Objects beyond the far plane, or beyond their layer's culling distance, are not drawn.
// Screen points are in pixels from the bottom-left corner of the window.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // One distance per layer; 0 means the far plane.
    std::vector<float> layerCullDistances = std::vector<float>(Layers::kCount, 0.0f);
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int depth = 0;  // cameras draw in increasing depth
    LayerMask cullingMask = LayerMask::Everything();

    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera whose object is tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Width / height of the screen.
    float aspect() const;
    // World to view: the camera at the origin looking along +Z (left-handed).
    glm::mat4 worldToCameraMatrix() const;
    // View to GL clip space (Z flipped into GL's right-handed convention).
    glm::mat4 projectionMatrix(float aspectRatio) const;
    glm::mat4 ViewProjection(float aspectRatio) const {
        return projectionMatrix(aspectRatio) * worldToCameraMatrix();
    }
    // x, y in pixels from the bottom left; z the distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // x, y in 0..1 from the bottom left; z the distance in front of the camera.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    // How far objects on `layer` are drawn.
    float CullDistance(int layer) const;
    // Unity's form: 32 values, 0 for the far plane. Fewer are padded with 0, more are an
    // error (logged, the list is left as it was).
    void SetLayerCullDistances(const std::vector<float>& distances);
};

}  // namespace zelvo::engine
