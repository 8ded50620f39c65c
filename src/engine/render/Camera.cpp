/*
 * Turns a transform and a few lens settings into view and projection matrices, and uses them to
 * map points between the world and the screen. Enabled cameras register with the current renderer,
 * whose list answers the lookups for the main camera and for all cameras. World points go through
 * view, projection and the divide by w; rays use the inverse of the same product, so changing a
 * matrix moves both directions together. Matrices are rebuilt on each call.
 */
#include "engine/render/Camera.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/PoseInterpolation.h"
#include "engine/core/Reflection.h"
#include "engine/display/Screen.h"
#include "engine/render/Renderer.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Camera, Component) {
    ZELVO_FIELDS(fieldOfView, nearClipPlane, farClipPlane, layerCullDistances, clearFlags,
                 backgroundColor, depth, cullingMask);
}

namespace {
// The numbers repeat the enum's implicit values, so inserting a flag in the middle of
// CameraClearFlags means renumbering this table too.
[[maybe_unused]] const bool kEnumsRegistered = [] {
    EnumNames::Register(typeid(CameraClearFlags),
                        {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    return true;
}();
}  // namespace

void Camera::OnEnable() {
    if (Renderer* r = Renderer::Current()) r->cameras().Add(this);
    // A camera that follows in the physics step is drawn between the step's poses.
    if (PoseInterpolation* p = PoseInterpolation::Current()) p->Track(transform());
}

void Camera::OnDisable() {
    if (Renderer* r = Renderer::Current()) r->cameras().Remove(this);
    if (PoseInterpolation* p = PoseInterpolation::Current()) p->Untrack(transform());
}

Camera* Camera::main() {
    // Asked for every frame by game code: no list is built.
    Renderer* r = Renderer::Current();
    if (!r) return nullptr;
    return r->cameras().FindLive([](const Camera* c) {
        return c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera");
    });
}

std::vector<Camera*> Camera::allCameras() {
    Renderer* r = Renderer::Current();
    if (!r) return {};
    std::vector<Camera*> out;
    for (Camera* c : r->cameras().Live()) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

float Camera::aspect() const {
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Only position and rotation enter, so a scaled object does not stretch the view.
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    // A zero near plane would flatten all depths to one value, and far equal to near would divide
    // by zero. Near 0.3 with far 0.1 becomes 0.3 and 0.3003.
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
    const glm::mat4 proj = glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)),
                                            std::max(1e-4f, aspectRatio), nearPlane, farPlane);
    // The view looks along +Z; GL's projection expects -Z, so flip Z in between.
    return proj * glm::scale(glm::mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(aspect()) * view;
    // clip.w equals view.z here, so a point level with the camera cannot be divided and gets the
    // screen centre. Points behind have a negative z and mirrored x and y: check z before using
    // them.
    if (std::abs(clip.w) < 1e-8f) return {0.5f, 0.5f, view.z};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()),
            v.z};
}

Camera::Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const glm::mat4 inv = glm::inverse(ViewProjection(aspect()));
    const Vec2 ndc = viewport * 2.0f - 1.0f;
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse leaves a w other than 1, so both points are divided first. The ray starts on the
    // near plane, not at the camera.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Camera::Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    return ViewportPointToRay({screen.x / w, screen.y / h});
}

float Camera::CullDistance(int layer) const {
    if (layer >= 0 && layer < static_cast<int>(layerCullDistances.size())) {
        // Zero and negative entries mean the far plane, and a positive one can only shorten it:
        // with far 1000, 200 gives 200 and 5000 gives 1000.
        const float d = layerCullDistances[static_cast<std::size_t>(layer)];
        if (d > 0.0f) return std::min(d, farClipPlane);
    }
    return farClipPlane;
}

void Camera::SetLayerCullDistances(const std::vector<float>& distances) {
    if (distances.size() > static_cast<std::size_t>(Layers::kCount)) {
        spdlog::error("Camera on {}: layerCullDistances needs {} values, got {}",
                      gameObject()->Path(), Layers::kCount, distances.size());
        return;
    }
    layerCullDistances = distances;
    layerCullDistances.resize(Layers::kCount, 0.0f);
}

}  // namespace zelvo::engine
