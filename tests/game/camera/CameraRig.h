#pragma once
// A small headless gameplay rig for the follow-camera tests: the main camera with a
// SmoothFollow, a play pivot, two shop pivots and a ball motor whose speed the test sets.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/camera/SmoothFollow.h"

namespace zelvo::game::test {

using engine::Vec3;

// Where a camera `distance` behind `pivot` at `yaw` degrees sits (before its height is set),
// written out independently of the code under test.
inline Vec3 BehindAt(const Vec3& pivot, float yaw, float distance) {
    const float r = yaw * engine::math::kDeg2Rad;
    return pivot - Vec3(std::sin(r), 0.0f, std::cos(r)) * distance;
}

inline float Horizontal(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Signed yaw error in degrees, independent of wrap-around.
inline float YawError(float actual, float expected) {
    return engine::math::DeltaAngle(expected, actual);
}

class CameraRig {
public:
    CameraRig() {
        camObject = scene->CreateObject("Main Camera");
        camObject->tag = "MainCamera";
        cam = camObject->transform();
        pivot = scene->CreateObject("Pivot")->transform();
        ballSelectionPivot = scene->CreateObject("BallStand")->transform();
        particlePivot = scene->CreateObject("TrailStand")->transform();
        engine::GameObject* ballObject = scene->CreateObject("Ball");
        ballObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        ball = ballObject->AddComponent<Ball>();  // the test sets its speed
        sf = camObject->AddComponent<SmoothFollow>();
        sf->target = pivot;
        sf->GamePlayTarget = pivot;
        sf->bsllSelectionTarget = ballSelectionPivot;
        sf->ParticleSelectionTarget = particlePivot;
        sf->Ball_Ref = ball;
        // A play framing that lands on its wanted pose in one step unless a test says
        // otherwise: no position smoothing, full height correction.
        sf->GamePlayCamera = {5.0f, 0.0f, 10.0f, 0.0f, 50.0f};
    }

    // One frame of exactly one physics step; frame time = fixed step = 0.02 s.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    // Pivot at `position` facing `yaw`, camera snapped behind it with the play framing.
    void SnapBehind(const Vec3& position, float yaw) {
        pivot->SetPosition(position);
        pivot->SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
        sf->CameraOnBack();
    }
    float CameraYaw() const { return cam->eulerAngles().y; }
    // How straight the camera looks at `point`: 1 when exactly.
    float LookAlignment(const Vec3& point) const {
        return glm::dot(cam->forward(), glm::normalize(point - cam->position()));
    }

    engine::Engine engine;
    engine::Scene* scene = engine.CreateScene("camera");
    engine::GameObject* camObject = nullptr;
    engine::Transform* cam = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Transform* ballSelectionPivot = nullptr;
    engine::Transform* particlePivot = nullptr;
    Ball* ball = nullptr;
    SmoothFollow* sf = nullptr;
};

}  // namespace zelvo::game::test
