#pragma once
// A headless world for the ball forms, built in code: the level manager and follow camera as
// state holders, the player ball (body, collider, motor, control) with two shop models, the
// paper and metal models (each with its BallStats) and their hidden debris templates, a
// switch gate on a base, and a blob shadow. One Step() is one frame of one 0.02 s physics step.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ShadowProjector.h"
#include "engine/ui/Text.h"
#include "game/ball/Ball.h"
#include "game/ball/BallRotation.h"
#include "game/ball/BallStats.h"
#include "game/ball/BallSwitcher.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {

using engine::GameObject;
using engine::Vec3;

struct FormValues {
    float size, mass, drag, angularDrag, power, shadow;
    bool breaks;
};
// Distinct values, so every field read shows which form applied.
inline constexpr FormValues kNormal{1.0f, 1.0f, 0.1f, 0.2f, 5.0f, 0.6f, false};
inline constexpr FormValues kPaper{1.1f, 0.4f, 0.8f, 0.9f, 2.0f, 0.7f, false};
inline constexpr FormValues kMetal{0.9f, 3.0f, 0.05f, 0.06f, 15.0f, 0.5f, true};

class FormRig {
public:
    FormRig() {
        engine::PlayerPrefs::SetInt(PrefKeys::kSelectedBallIndex, 0);
        scene = engine.CreateScene("forms");
        GameObject* cameraObject = scene->CreateObject("Main Camera");
        follow = cameraObject->AddComponent<SmoothFollow>();
        follow->SetEnabled(false);

        GameObject* levelObject = scene->CreateObject("LevelManager");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelManager>();
        level->SetEnabled(false);
        levelObject->SetActive(true);
        level->FollowCamera = follow;
        level->BallSwitchTxt = scene->CreateObject("Status")->AddComponent<engine::Text>();

        shadow = scene->CreateObject("Shadow")->AddComponent<engine::ShadowProjector>();

        player = scene->CreateObject("Player");
        player->tag = "Player";
        player->SetActive(false);
        body = player->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        collider = player->AddComponent<engine::SphereCollider>();
        motor = player->AddComponent<Ball>();
        control = player->AddComponent<BallUserControl>();
        motor->buc = control;
        control->ball = motor;
        control->rb = body;
        control->t = scene->CreateObject("Pivot")->transform();
        control->followFrefab = scene->CreateObject("LookAhead")->transform();
        GameObject* models = scene->CreateObject("Models", player->transform());
        spin = models->AddComponent<BallRotation>();
        spin->RotaionCopyBall = player->transform();
        spin->Parent = models->transform();
        spin->DummyPos = scene->CreateObject("Aim", player->transform())->transform();
        for (int i = 0; i < 2; ++i) {
            GameObject* m = Model("Ball0" + std::to_string(i), models, kNormal);
            level->playerBalls.push_back(m);
            level->BreakAbleBalls.push_back(Template("Br0" + std::to_string(i)));
            if (i > 0) m->SetActive(false);
        }
        level->PaperBall = Model("Paper", models, kPaper);
        level->MetalBall = Model("Metal", models, kMetal);
        level->PaperBall->SetActive(false);
        level->MetalBall->SetActive(false);
        level->PaperBallBr = Template("PaperBr");
        level->MetalBallBr = Template("MetalBr");
        player->SetActive(true);
        Step();
    }

    // A gate at `at` giving `type`: a 2 m trigger, its top 3 m up (the capture sets its height
    // to half the ball's scale), its bottom 2 m down, a base under it and a ring animator.
    BallSwitcher* Gate(SwitchBallType type, const Vec3& at) {
        GameObject* go = scene->CreateObject("Gate");
        go->transform()->SetPosition(at);
        go->layer = engine::Layers::kIgnoreRaycast;
        go->SetActive(false);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = Vec3(2.0f);
        box->isTrigger = true;
        gate = go->AddComponent<BallSwitcher>();
        gate->CurrentType = type;
        gate->Target = scene->CreateObject("Top", go->transform())->transform();
        gate->Target->SetLocalPosition(Vec3(0.0f, 3.0f, 0.0f));
        gate->DownTarget = scene->CreateObject("Bottom", go->transform())->transform();
        gate->DownTarget->SetLocalPosition(Vec3(0.0f, -2.0f, 0.0f));
        GameObject* base = scene->CreateObject("Base", go->transform());
        base->transform()->SetLocalPosition(Vec3(0.0f, -1.0f, 0.0f));
        gate->BaseCol = base->AddComponent<engine::BoxCollider>();
        static_cast<engine::BoxCollider*>(gate->BaseCol.Get())->size = Vec3(3.0f, 0.2f, 3.0f);
        GameObject* ring = scene->CreateObject("Ring", go->transform());
        gate->CheckPointAnim = ring->AddComponent<engine::Animator>();
        go->SetActive(true);
        return gate;
    }

    // Shows a form's model the way the game does: the others hidden, the shown one activated.
    void ShowForm(const engine::Ref<GameObject>& model) {
        for (const auto& m : level->playerBalls) m->SetActive(false);
        level->PaperBall->SetActive(false);
        level->MetalBall->SetActive(false);
        model->SetActive(true);
    }
    void PutBall(const Vec3& at) {
        player->transform()->SetPosition(at);
        body->SetPosition(at);
    }
    // Steps until the gate has let the ball go (or `seconds` pass); true when released.
    bool RunGate(float seconds = 8.0f) {
        bool released = false;
        gate->OnUpEvent.AddListener([&released] { released = true; });
        for (int i = 0; i < static_cast<int>(seconds / 0.02f) && !released; ++i) Step();
        gate->OnUpEvent.RemoveAllListeners();
        return released;
    }
    // Active copies of a debris template (the template itself stays hidden).
    int Debris(const std::string& name) const {
        int n = 0;
        for (GameObject* go : scene->GetRootGameObjects())
            if (go->name == name + "(Clone)" && go->activeSelf()) ++n;
        return n;
    }
    GameObject* DebrisCopy(const std::string& name) const {
        for (GameObject* go : scene->GetRootGameObjects())
            if (go->name == name + "(Clone)" && go->activeSelf()) return go;
        return nullptr;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
    }

    engine::Engine engine{engine::EngineConfig{}};
    engine::Scene* scene = nullptr;
    SmoothFollow* follow = nullptr;
    LevelManager* level = nullptr;
    engine::ShadowProjector* shadow = nullptr;
    GameObject* player = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SphereCollider* collider = nullptr;
    Ball* motor = nullptr;
    BallUserControl* control = nullptr;
    BallRotation* spin = nullptr;
    BallSwitcher* gate = nullptr;

private:
    GameObject* Model(const std::string& name, GameObject* parent, const FormValues& v) {
        GameObject* go = scene->CreateObject(name, parent->transform());
        go->SetActive(false);
        auto* stats = go->AddComponent<BallStats>();
        stats->Ball = motor;
        stats->BallRig = body;
        stats->Projector = shadow;
        stats->BallSize = v.size;
        stats->BallMass = v.mass;
        stats->Drag = v.drag;
        stats->AngularDrag = v.angularDrag;
        stats->BallPower = v.power;
        stats->Pro_OrthoSize = v.shadow;
        stats->CanBreakProps = v.breaks;
        go->SetActive(true);
        return go;
    }
    GameObject* Template(const std::string& name) {
        GameObject* go = scene->CreateObject(name);
        go->SetActive(false);
        return go;
    }
};

}  // namespace zelvo::game::test
