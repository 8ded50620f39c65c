// Camera conventions (X right, Y up, looking along +Z), the main-camera lookup and what a
// camera culls, all without a window.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace zelvo::engine {
namespace {

// Each test gets a fresh engine and scene. The engine is declared first because the scene's
// initializer calls it, and members are initialized in declaration order.
class CameraTest : public ::testing::Test {
protected:
    Engine engine;
    Scene* scene = engine.CreateScene("Test");

    // The default tag makes the new camera a candidate for Camera::main(); pass another tag for
    // one that must not be found.
    Camera* MakeCamera(const Vec3& position, const Vec3& euler, const char* tag = "MainCamera") {
        GameObject* go = scene->CreateObject("Camera");
        go->tag = tag;
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    MeshRenderer* MakeBox(const std::string& name, const Vec3& position, int layer = 0) {
        GameObject* go = scene->CreateObject(name);
        go->layer = layer;
        go->transform()->SetPosition(position);
        return go->AddComponent<MeshRenderer>();
    }
    // Names keep the order in which CollectVisible returns them, and the culling test compares
    // whole lists, so that order matters there.
    std::vector<std::string> Visible(Camera& camera) {
        std::vector<std::string> names;
        for (const auto& v : Renderer::Current()->CollectVisible(camera, camera.aspect()))
            names.push_back(v.renderer->gameObject()->name);
        return names;
    }
};

TEST_F(CameraTest, ForwardIsCentreRightIsRightUpIsUp) {
    struct Case {
        Vec3 cameraEuler;
        Vec3 point;
        Vec3 expected;  // viewport x, y; z = distance in front
    };
    // The viewport centre is (0.5, 0.5) and z is the signed distance along the view direction. The
    // last case is centred too, so only its z of -5 tells that the point is behind the camera.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 5}, {0.5f, 0.5f, 5}},
        {{0, 90, 0}, {5, 0, 0}, {0.5f, 0.5f, 5}},  // turned right: +X is straight ahead
        {{0, 180, 0}, {0, 0, -5}, {0.5f, 0.5f, 5}},
        {{0, 0, 0}, {0, 0, -5}, {0.5f, 0.5f, -5}},  // behind: negative distance
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera({0, 0, 0}, c.cameraEuler);
        const Vec3 v = cam->WorldToViewportPoint(c.point);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
        Destroy(cam->gameObject());
        engine.Frame();
    }
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_GT(cam->WorldToViewportPoint({1, 0, 5}).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint({0, 1, 5}).y, 0.5f);
    // Turned right, the old forward (+Z) lies to the left.
    cam->transform()->SetEulerAngles({0, 90, 0});
    // With a yaw of 90 degrees the camera's right is -Z, so z = 5 puts the point 5 to the left and
    // 1 ahead.
    EXPECT_LT(cam->WorldToViewportPoint({1, 0, 5}).x, 0.5f);
    // Pitched down (+X rotation), a point below the horizon comes to the centre.
    cam->transform()->SetEulerAngles({45, 0, 0});
    // At 45 degrees down, forward is about (0, -0.71, 0.71), which points straight at (0, -5, 5).
    const Vec3 below = cam->WorldToViewportPoint({0, -5, 5});
    EXPECT_NEAR(below.x, 0.5f, 1e-4f);
    EXPECT_NEAR(below.y, 0.5f, 1e-4f);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughRays) {
    Camera* cam = MakeCamera({1, 2, -3}, {10, 30, 0});
    const Camera::Ray centre = cam->ViewportPointToRay({0.5f, 0.5f});
    // The dot product of two unit vectors is 1 when they point the same way.
    EXPECT_NEAR(glm::dot(centre.direction, cam->transform()->forward()), 1.0f, 1e-4f);
    const Vec3 target{4, 1, 6};
    const Vec3 screen = cam->WorldToScreenPoint(target);
    // The depth in screen.z is dropped, so the ray cannot give back the target itself; it must
    // only point towards it, which the dot product below checks.
    const Camera::Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    const Vec3 toTarget = glm::normalize(target - ray.origin);
    EXPECT_NEAR(glm::dot(ray.direction, toTarget), 1.0f, 1e-4f);
    // 540x960 headless screen, y from the bottom.
    EXPECT_NEAR(
        cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 3.0f)
            .x,
        270.0f, 1e-2f);
}

TEST_F(CameraTest, NearAndFarPlanesMapToTheDepthRange) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 200.0f;
    // 0.5625 is 540 / 960. Both points lie on the view axis, so the aspect does not affect their
    // depth.
    const glm::mat4 vp = cam->ViewProjection(0.5625f);
    const glm::vec4 n = vp * glm::vec4(0, 0, 0.5f, 1);
    const glm::vec4 f = vp * glm::vec4(0, 0, 200.0f, 1);
    // Dividing by w gives normalized depth, here the OpenGL range: -1 at the near plane and 1 at
    // the far plane.
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    // Made first, so a lookup that took whichever camera came first would fail.
    MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again so that the inactive object alone must hide the camera from the lookup.
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CullsByViewFarPlaneLayerDistanceAndMask) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->farClipPlane = 100.0f;
    // A distance of 0 means the far plane: far0, at 30 on layer 0, stays visible, while layer 5 is
    // cut at 20, which keeps near5 at 10 and drops far5 at 30.
    std::vector<float> distances(32, 0.0f);
    distances[5] = 20.0f;
    cam->SetLayerCullDistances(distances);
    MakeBox("near5", {0, 0, 10}, 5);
    MakeBox("far5", {0, 0, 30}, 5);
    MakeBox("far0", {0, 0, 30}, 0);
    MakeBox("beyondFar", {0, 0, 150}, 0);
    MakeBox("behind", {0, 0, -10}, 0);
    // About 80 degrees off the view axis, since 60 / 10 is the tangent of the angle.
    MakeBox("offToTheSide", {60, 0, 10}, 0);
    MakeBox("masked", {0, 0, 10}, 7);
    MakeBox("hidden", {0, 0, 10})->gameObject()->SetActive(false);
    MakeBox("disabled", {0, 0, 10})->SetEnabled(false);
    // Clears bit 7 and leaves the other layers on, so "masked" is dropped by its layer alone: at
    // 10 ahead it would otherwise be seen.
    cam->cullingMask.value &= ~(1 << 7);
    EXPECT_EQ(Visible(*cam), (std::vector<std::string>{"near5", "far0"}));
    // A big object whose centre is past the far plane still shows its near part.
    MakeBox("longTrack", {0, 0, 120}, 0)->transform()->SetLocalScale({1, 1, 60});
    EXPECT_EQ(Visible(*cam).back(), "longTrack");
}

TEST_F(CameraTest, LayerCullDistancesTakeThirtyTwoValues) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->SetLayerCullDistances({5.0f, 6.0f});  // the rest are the far plane
    EXPECT_EQ(cam->layerCullDistances.size(), 32u);
    EXPECT_FLOAT_EQ(cam->CullDistance(1), 6.0f);
    EXPECT_FLOAT_EQ(cam->CullDistance(2), cam->farClipPlane);
    LogCapture log;
    // One value too many refuses the whole call. If the first 32 had been taken, layer 0 would
    // read 1 below instead of the earlier 5.
    cam->SetLayerCullDistances(std::vector<float>(33, 1.0f));
    EXPECT_TRUE(log.Contains("layerCullDistances needs 32 values, got 33"));
    EXPECT_FLOAT_EQ(cam->CullDistance(0), 5.0f);  // unchanged
}

}  // namespace
}  // namespace zelvo::engine
