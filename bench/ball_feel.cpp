// How each ball form feels, in the motor's two modes: top speed on flat track, how long and how
// far the ball rolls on after a short swipe, how far a booster carries it, and how far and high
// a jump pad throws it, and what a power-up pad (the push raised to 20) changes: the top speed,
// the time from rest to 4 m/s and the metres rolled in the first 3 s, with the form's own push
// and with 20. The form values are read from the gameplay scene's player ball
// (assets/prefabs/gameplay/player_ball.json), the pad and booster from the course kit, so the
// figures are the game's. A table, not a timing: docs/ARCHITECTURE.md ("The ball's feel")
// quotes it and says why the scene drives the ball by torque.
//
// The ball is driven as the ball control drives it: Move(forward, 1) once per physics step
// with a finger sliding up the screen (the force mode's direction test reads it).
#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ball/Ball.h"
#include "game/ball/BallStats.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/course/JumpPower.h"
#include "game/level/LevelManager.h"

namespace zelvo::game::bench {
namespace {

using engine::Vec3;
using nlohmann::json;

constexpr float kStep = 0.02f;

struct Form {
    std::string name;
    json stats;  // the BallStats entry of the form's model
};

json ReadJson(const std::string& rel) {
    std::ifstream in(std::string(ZELVO_ASSETS_DIR) + "/" + rel);
    if (!in) {
        std::fprintf(stderr, "ball_feel: cannot read %s\n", rel.c_str());
        std::exit(2);
    }
    return json::parse(in);
}

std::vector<Form> ReadForms() {
    const json player = ReadJson("prefabs/gameplay/player_ball.json");
    std::vector<Form> forms;
    for (const json& child : player["root"]["children"]) {
        if (child["name"] != "Models") continue;
        for (const json& model : child["children"]) {
            const std::string name = model["name"];
            if (name != "Ball00" && name != "Paper" && name != "Metal") continue;
            for (const json& c : model["components"])
                if (c["type"] == "BallStats")
                    forms.push_back({name == "Ball00" ? "normal" : name, c});
        }
    }
    return forms;
}

float KitJumpPower() {
    const json pad = ReadJson("prefabs/course/jump_pad.json");
    for (const json& c : pad["root"]["components"])
        if (c["type"] == "JumpPower") return c["jumpPower"];
    return 0.0f;
}

// Drives Move in the physics step while `push` is set.
class Driver : public engine::Component {
public:
    engine::Ref<Ball> ball;
    bool push = false;
    void FixedUpdate() override {
        if (ball) ball->Move(push ? Vec3(0, 0, 1) : Vec3(0.0f), push ? 1.0f : 0.0f);
    }
};
}  // namespace
ZELVO_COMPONENT(Driver, engine::Component) {}
namespace {

// A flat track along +Z with a 6 m booster at z = 400 and a jump pad at z = 800, nothing else.
class FeelWorld {
public:
    FeelWorld(const Form& form, bool torque, float jumpPower) {
        engine::Log::SetLevel("warn");
        engine::EngineConfig config;
        config.options["swipe_scale"] = "1";
        engine_ = std::make_unique<engine::Engine>(config);
        scene_ = engine_->CreateScene("feel");
        auto* follow = scene_->CreateObject("Main Camera")->AddComponent<SmoothFollow>();
        follow->SetEnabled(false);
        follow->startMove = true;  // the form's drags apply, as in play
        engine::GameObject* levelObject = scene_->CreateObject("LevelManager");
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<LevelManager>();
        level->SetEnabled(false);
        levelObject->SetActive(true);
        level->FollowCamera = follow;

        Slab("Track", Vec3(0, -0.25f, 600), Vec3(12, 0.5f, 1300), "Untagged");
        Slab("Booster", Vec3(0, -0.24f, 403), Vec3(12, 0.5f, 6), "Booster");
        engine::GameObject* pad = scene_->CreateObject("Pad");
        pad->layer = engine::Layers::kIgnoreRaycast;
        pad->transform()->SetPosition(Vec3(0, 0.6f, 801));
        auto* padBox = pad->AddComponent<engine::BoxCollider>();
        padBox->size = Vec3(12, 1.2f, 2);
        padBox->isTrigger = true;
        pad->AddComponent<JumpPower>()->jumpPower = jumpPower;

        ball_ = scene_->CreateObject("Player");
        ball_->tag = "Player";
        ball_->SetActive(false);
        ball_->transform()->SetPosition(Vec3(0, 0.5f, 0));
        body_ = ball_->AddComponent<engine::Rigidbody>();
        ball_->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        motor_ = ball_->AddComponent<Ball>();
        motor_->m_UseTorque = torque;
        auto* control = ball_->AddComponent<BallUserControl>();
        control->SetEnabled(false);
        motor_->buc = control;
        engine::GameObject* model = scene_->CreateObject("Model", ball_->transform());
        model->SetActive(false);
        auto* stats = model->AddComponent<BallStats>();
        const json& s = form.stats;
        stats->BallSize = s["BallSize"];
        stats->BallMass = s["BallMass"];
        stats->Drag = s["Drag"];
        stats->AngularDrag = s["AngularDrag"];
        stats->BallPower = s["BallPower"];
        stats->Ball = motor_;
        stats->BallRig = body_;
        model->SetActive(true);
        driver_ = ball_->AddComponent<Driver>();
        driver_->ball = motor_;
        ball_->SetActive(true);
        input_ = engine_->GetModule<engine::InputSystem>();
        input_->PointerDown(1, finger_);
        Step();
    }

    void Step() {
        if (driver_->push) {
            finger_.y += 12.0f;  // a steady slide up the screen
            input_->PointerMove(1, finger_);
        }
        engine_->Frame(kStep);
    }
    void Place(float z, float speed) {
        const float radius = 0.5f * ball_->transform()->localScale().x;
        const Vec3 at(0, radius, z);
        ball_->transform()->SetPosition(at);
        body_->SetPosition(at);
        body_->SetVelocity(Vec3(0, 0, speed));
        body_->SetAngularVelocity(Vec3(speed / radius, 0, 0));  // rolling, not sliding
        Step();
    }
    float Speed() const {
        const Vec3 v = body_->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    float Z() const { return body_->position().z; }
    float Y() const { return body_->position().y; }
    float Radius() const { return 0.5f * ball_->transform()->localScale().x; }
    void SetPower(float power) { motor_->m_MovePower = power; }

    Driver* driver_ = nullptr;

private:
    void Slab(const char* name, const Vec3& at, const Vec3& size, const char* tag) {
        engine::GameObject* go = scene_->CreateObject(name);
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = size;
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
    engine::GameObject* ball_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    Ball* motor_ = nullptr;
    engine::InputSystem* input_ = nullptr;
    engine::Vec2 finger_{270, 300};
};

struct Figures {
    float topSpeed = 0, stopSeconds = 0, stopMetres = 0, boosterExit = 0, boosterMetres = 0,
          jumpMetres = 0, jumpHeight = 0;
    // From rest with the push held, with the form's own push and with the power-up's 20.
    struct Launch {
        float top = 0, toFour = -1, threeSeconds = 0;
    } own, powered;
};

// Full push from rest for 10 s: the top speed, the time to reach 4 m/s (-1: never) and the
// metres rolled in the first 3 s.
Figures::Launch Launch(FeelWorld& w) {
    Figures::Launch l;
    w.driver_->push = true;
    const float z0 = w.Z();
    for (int i = 0; i < 500; ++i) {
        w.Step();
        l.top = std::max(l.top, w.Speed());
        if (l.toFour < 0.0f && w.Speed() >= 4.0f) l.toFour = (i + 1) * kStep;
        if (i + 1 == 150) l.threeSeconds = w.Z() - z0;
    }
    return l;
}

Figures Measure(const Form& form, bool torque, float jumpPower) {
    Figures f;
    {  // Top speed: 10 s of full push from rest.
        FeelWorld w(form, torque, jumpPower);
        f.own = Launch(w);
        f.topSpeed = f.own.top;
    }
    {  // The same after a power-up pad.
        FeelWorld w(form, torque, jumpPower);
        w.SetPower(20.0f);
        f.powered = Launch(w);
    }
    {  // A swipe: 0.3 s of full push from rest, then no input until the ball is held still.
        FeelWorld w(form, torque, jumpPower);
        w.driver_->push = true;
        for (int i = 0; i < 15; ++i) w.Step();
        w.driver_->push = false;
        const float z0 = w.Z();
        int steps = 0;
        while (w.Speed() >= 0.1f && steps < 3000) {
            w.Step();
            ++steps;
        }
        f.stopSeconds = steps * kStep;
        f.stopMetres = w.Z() - z0;
    }
    {  // A booster entered at 6 m/s with the push held, then let go at its end.
        FeelWorld w(form, torque, jumpPower);
        w.Place(390, 6.0f);
        w.driver_->push = true;
        while (w.Z() < 406) w.Step();
        f.boosterExit = w.Speed();
        w.driver_->push = false;
        const float z0 = w.Z();
        for (int steps = 0; w.Speed() >= 0.1f && steps < 3000; ++steps) w.Step();
        f.boosterMetres = w.Z() - z0;
    }
    {  // A jump pad rolled onto at 7 m/s with the push held.
        FeelWorld w(form, torque, jumpPower);
        w.Place(790, 7.0f);
        w.driver_->push = true;
        const float ground = w.Radius();
        float takeoff = -1;
        for (int steps = 0; steps < 600; ++steps) {
            w.Step();
            const bool up = w.Y() > ground + 0.05f;
            if (up && takeoff < 0) takeoff = w.Z();
            if (takeoff >= 0) f.jumpHeight = std::max(f.jumpHeight, w.Y() - ground);
            if (takeoff >= 0 && !up) {
                f.jumpMetres = w.Z() - takeoff;
                break;
            }
        }
    }
    return f;
}

}  // namespace
}  // namespace zelvo::game::bench

static int Run() {
    using namespace zelvo::game::bench;
    const std::vector<Form> forms = ReadForms();
    if (forms.size() != 3) {
        std::fprintf(stderr, "ball_feel: expected the normal, paper and metal stats, found %zu\n",
                     forms.size());
        return 2;
    }
    const float jumpPower = KitJumpPower();
    std::printf("ball feel (jump pad %.1f N s; booster 6 m entered at 6 m/s)\n", jumpPower);
    std::printf("%-6s %-6s %8s %6s %6s %7s %7s %12s %10s %7s %9s %8s %7s %7s\n", "mode", "form",
                "top m/s", "0-4 s", "3 s m", "stop s", "stop m", "booster m/s", "booster m",
                "jump m", "jump h m", "P20 m/s", "P20 0-4", "P20 3 s");
    for (bool torque : {true, false}) {
        for (const Form& form : forms) {
            const Figures f = Measure(form, torque, jumpPower);
            std::printf(
                "%-6s %-6s %8.1f %6.2f %6.1f %7.1f %7.1f %12.1f %10.1f %7.1f %9.2f %8.1f %7.2f "
                "%7.1f\n",
                torque ? "torque" : "force", form.name.c_str(), f.topSpeed, f.own.toFour,
                f.own.threeSeconds, f.stopSeconds, f.stopMetres, f.boosterExit, f.boosterMetres,
                f.jumpMetres, f.jumpHeight, f.powered.top, f.powered.toFour,
                f.powered.threeSeconds);
        }
    }
    return 0;
}

int main() {
    try {
        return Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ball_feel: %s\n", e.what());
        return 1;
    }
}
