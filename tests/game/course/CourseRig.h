#pragma once
// A headless world for one course element at a time, built in code: an empty scene, a ball
// tagged "Player" (mass 1, no gravity unless asked, so every push reads directly as a change
// of velocity) and helpers to add ground, trigger volumes and empty points. One Step() is one
// frame of exactly one 0.02 s physics step.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ball/Ball.h"

namespace zelvo::game::test {

using engine::GameObject;
using engine::Vec3;

class CourseRig {
public:
    CourseRig() { scene = engine.CreateScene("course"); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
    }
    void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }

    GameObject* Point(const std::string& name, const Vec3& at) {
        GameObject* go = scene->CreateObject(name);
        go->transform()->SetPosition(at);
        return go;
    }
    // A solid box (ground, a wall); static unless given a body.
    GameObject* Box(const std::string& name, const Vec3& at, const Vec3& size) {
        GameObject* go = Point(name, at);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    // A trigger volume the ground ray does not stand on, as the course kit lays them.
    GameObject* Volume(const std::string& name, const Vec3& at, const Vec3& size) {
        GameObject* go = Point(name, at);
        go->layer = engine::Layers::kIgnoreRaycast;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return go;
    }
    // The player ball with its motor (radius 0.5).
    GameObject* PlayerBall(const Vec3& at, bool gravity = false) {
        GameObject* go = Point("Ball", at);
        go->tag = "Player";
        body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = gravity;
        body->angularDrag = 0.0f;
        go->AddComponent<engine::SphereCollider>();
        motor = go->AddComponent<Ball>();
        ball = go;
        return go;
    }
    void MoveBall(const Vec3& to) {
        ball->transform()->SetPosition(to);
        body->SetPosition(to);
    }

    engine::Engine engine{engine::EngineConfig{}};
    engine::Scene* scene = nullptr;
    GameObject* ball = nullptr;
    engine::Rigidbody* body = nullptr;
    Ball* motor = nullptr;
};

}  // namespace zelvo::game::test
