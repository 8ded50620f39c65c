// What the game's per-step logic costs on top of the physics: one physics step of the fixture
// course (tests/fixtures/level/fixture_course) with the ball control, the ball motor and the
// follow camera driving a rolling ball, against the physics step of the same bodies alone.
// Reports, as ratios measured in the same run:
//   - game logic / physics step: (frame with the game - frame without it) / physics step.
//     No target: the fixture's physics step is a ball on a few pieces (a few microseconds),
//     so the ratio mostly shows the ground rays, which cost the same on any course;
//   - for context: the engine's frame overhead around the step, and the share of the three
//     ground rays that the game's rules cast every step.
// The canvases of the fixture are removed so that the frames hold the 3D scene only.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"

namespace zelvo::game::bench {
namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr int kStepsPerRun = 150;  // then the ball goes back to the start (untimed)
constexpr int kFinger = 1;

// The fixture course after its level start: course shown, ball spawned, play started.
class CourseBench {
public:
    explicit CourseBench(bool game) : game_(game) {
        engine::Log::SetLevel("warn");
        engine::EngineConfig config;
        config.assetsDir = std::string(ZELVO_ASSETS_DIR) + "/../tests/fixtures/level";
        engine_ = std::make_unique<engine::Engine>(config);
        if (const auto r = engine_->LoadSceneNow("fixture_course"); r.failed()) {
            std::fprintf(stderr, "game_step: %s\n", r.message().c_str());
            std::exit(2);
        }
        for (const char* canvas : {"/MainCanvas", "/GameCanvas", "/BackCanvas", "/Panels"}) {
            engine::Destroy(engine_->activeScene()->FindPath(canvas));
        }
        for (int i = 0; i < 100; ++i) engine_->Frame(kStep);  // 2 s: course and ball in place
        ball_ = engine_->activeScene()->FindPath("/Player");
        body_ = ball_->GetComponent<engine::Rigidbody>();
        control_ = ball_->GetComponent<BallUserControl>();
        control_->PlayButton();
        if (!game_) {
            control_->SetEnabled(false);
            ball_->GetComponent<Ball>()->SetEnabled(false);
            SmoothFollow::Existing()->SetEnabled(false);
        }
        input_ = engine_->GetModule<engine::InputSystem>();
        physics_ = engine_->GetModule<engine::PhysicsWorld>();
        Reset();
    }

    // Back to the start of the track, rolling (untimed).
    void Reset() {
        body_->SetIsKinematic(false);
        ball_->transform()->SetPosition(Vec3(0.0f, 0.5f, 0.0f));
        body_->SetPosition(Vec3(0.0f, 0.5f, 0.0f));
        body_->SetAngularVelocity(Vec3(0.0f));
        body_->SetVelocity(game_ ? Vec3(0.0f) : Vec3(0.0f, 0.0f, 8.0f));
        if (game_) {
            input_->PointerUp(kFinger, finger_);
            finger_ = Vec2(270.0f, 40.0f);
            input_->PointerDown(kFinger, finger_);
        }
        steps_ = 0;
    }
    // One frame of exactly one physics step; with the game a held finger swipes up.
    void Frame() {
        if (game_) {
            finger_.y += 5.0f;
            input_->PointerMove(kFinger, finger_);
        }
        engine_->Frame(kStep);
    }
    void PhysicsOnly() { physics_->OnPhysicsStep(kStep); }
    // The three straight-down ground rays of one game step (two pushes, one landing test).
    void GroundRays() {
        engine::RaycastHit hit;
        const Vec3 centre = ball_->transform()->position();
        for (int i = 0; i < 3; ++i) {
            benchmark::DoNotOptimize(
                engine::Physics::Raycast(centre, Vec3(0.0f, -1.0f, 0.0f), hit, 1.0f));
        }
    }
    bool RunOver() { return ++steps_ >= kStepsPerRun; }

private:
    using Vec2 = engine::Vec2;
    bool game_;
    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* ball_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    BallUserControl* control_ = nullptr;
    engine::InputSystem* input_ = nullptr;
    engine::PhysicsWorld* physics_ = nullptr;
    Vec2 finger_{270.0f, 40.0f};
    int steps_ = 0;
};

template <class Step>
void Run(benchmark::State& state, CourseBench& bench, Step step) {
    for (auto _ : state) {
        step();
        if (bench.RunOver()) {
            state.PauseTiming();
            bench.Reset();
            state.ResumeTiming();
        }
    }
}

void BM_PhysicsStepAlone(benchmark::State& state) {
    CourseBench bench(false);
    Run(state, bench, [&] { bench.PhysicsOnly(); });
    state.SetLabel("baseline: the physics module's step of the course's bodies");
}

void BM_FrameWithoutGame(benchmark::State& state) {
    CourseBench bench(false);
    Run(state, bench, [&] { bench.Frame(); });
    state.SetLabel("one frame, one physics step, game components disabled");
}

void BM_FrameWithGame(benchmark::State& state) {
    CourseBench bench(true);
    Run(state, bench, [&] { bench.Frame(); });
    state.SetLabel("one frame, one physics step: ball control + motor + follow camera");
}

void BM_GroundRays(benchmark::State& state) {
    CourseBench bench(false);
    for (auto _ : state) bench.GroundRays();
    state.SetLabel("for context: the three ground rays of a game step");
}

BENCHMARK(BM_PhysicsStepAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroundRays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithGame)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> seconds;
};

}  // namespace
}  // namespace zelvo::game::bench

int main(int argc, char** argv) {
    using zelvo::game::bench::RatioReporter;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& s = reporter.seconds;
    if (s.count("BM_PhysicsStepAlone") && s.count("BM_FrameWithoutGame") &&
        s.count("BM_FrameWithGame")) {
        const double physics = s.at("BM_PhysicsStepAlone");
        const double game = s.at("BM_FrameWithGame") - s.at("BM_FrameWithoutGame");
        const double overhead = s.at("BM_FrameWithoutGame") - physics;
        std::printf("game logic per step / physics step: %.1f %%\n", 100.0 * game / physics);
        std::printf("engine frame overhead / physics step: %.1f %%\n", 100.0 * overhead / physics);
        if (s.count("BM_GroundRays")) {
            std::printf("the three ground rays alone / physics step: %.1f %%\n",
                        100.0 * s.at("BM_GroundRays") / physics);
        }
    }
    benchmark::Shutdown();
    return 0;
}
