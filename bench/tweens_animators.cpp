// Per-frame cost of the tweening library and the animators.
// Reports: a headless frame with 2,000 simultaneous tweens and 50 animators (3 tracks and an
// event each), the same frame without them (and with each part alone), and as a baseline the
// bare work of moving 2,000 transforms by hand; the added cost per frame is printed as a ratio
// to that baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

namespace zelvo::engine::bench {

// Compares engine frames over the same objects with tweens and animators attached together, singly
// or not at all, and a loop that writes positions directly. BuildScene creates the objects and its
// two flags choose what drives them; BenchController supplies a looping clip whose event calls Hit
// on Counter by name. The frame benchmarks step one frame before timing starts. Afterwards main
// looks the results up by benchmark name and subtracts the plain frame from the loaded one, so
// renaming a benchmark means changing its lookup too.
class Counter : public Component {
public:
    int hits = 0;
    void Hit(int n) { hits += n; }
};
// Registers Hit under its name, which is how the clip's event refers to it; renaming the method
// means changing the JSON as well.
ZELVO_COMPONENT(Counter, Component) { ZELVO_OPS(Hit); }

namespace {
// The benchmark labels spell out 2,000 and 50 as plain text, so they have to be edited along with
// these constants.
constexpr int kTweens = 2000;
constexpr int kAnimators = 50;

// Nothing here fires the Up trigger, so that transition is never taken. The track paths A and B
// name the children BuildScene puts under each animator.
AnimatorControllerPtr BenchController() {
    return AnimatorController::Parse(Json::parse(R"({
        "parameters": {"Up": "trigger"},
        "states": [
          {"name": "Idle", "loop": true, "clip": {"length": 1.0, "tracks": [
            {"path": "A", "property": "localPosition",
             "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [0, 0, 0]]]},
            {"path": "B", "property": "localEulerAngles",
             "keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]},
            {"path": "A", "property": "localScale", "interp": "smooth",
             "keys": [[0, 1], [0.5, 1.2], [1, 1]]}],
            "events": [{"time": 0.5, "call": "Hit", "arg": 1}]}},
          {"name": "Up", "clip": {"length": 0.5}}],
        "transitions": [{"from": "Idle", "to": "Up", "conditions": [{"param": "Up"}]}]})"),
                                     "bench");
}

void BuildScene(Scene* scene, bool tweens, bool animators) {
    // Parsed once and shared by all the animators, outside the timed loops.
    const AnimatorControllerPtr controller = BenchController();
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = scene->CreateObject("t")->transform();
        // The object is created before this check, so scenes with and without tweens hold the same
        // 2,000 transforms and differ only in the tweens.
        if (!tweens) continue;
        // A spread of the operations and settings game code uses.
        switch (i % 4) {
            case 0:
                // Durations run from 0.5 s to about 2.5 s (i = 1996), so these 500 tweens do not
                // all turn round in the same frame. Like the other kinds they loop endlessly;
                // finite ones would run out during the benchmark and make later frames cheaper.
                Tween::LocalMove(t, Vec3(1, 2, 3), 0.5f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tween::Scale(t, 1.5f, 0.7f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                Tween::LocalRotate(t, Vec3(0, 90, 0), 0.9f)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Restart);
                break;
            default:
                Tween::Move(t, Vec3(-1, 0, 4), 1.1f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
    for (int i = 0; i < kAnimators; ++i) {
        GameObject* root = scene->CreateObject("anim");
        // Kept inactive until the children and components exist, so the animator wakes with its
        // controller set and its track targets in place.
        root->SetActive(false);
        scene->CreateObject("A", root->transform());
        scene->CreateObject("B", root->transform());
        // Added even without animators, so the plain scene differs by the Animator alone.
        root->AddComponent<Counter>();
        if (animators) root->AddComponent<Animator>()->controller = controller;
        root->SetActive(true);
    }
}
}  // namespace

static void BM_DirectTransformWrites(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.CreateScene("bench");
    std::vector<Transform*> ts;
    for (int i = 0; i < kTweens; ++i) ts.push_back(scene->CreateObject("t")->transform());
    float u = 0.0f;
    for (auto _ : state) {
        // Advances and wraps below 1, for example 0.992 + 0.016 = 1.008 becomes 0.008, so each
        // pass writes new positions instead of repeating the last ones.
        u = std::fmod(u + 0.016f, 1.0f);
        for (Transform* t : ts) t->SetLocalPosition(Vec3(u, 2.0f * u, 3.0f * u));
        // Makes the compiler treat the written positions as observed, so it cannot drop the
        // stores.
        benchmark::ClobberMemory();
    }
    state.SetLabel("baseline: 2,000 SetLocalPosition calls by hand");
}
BENCHMARK(BM_DirectTransformWrites)->Unit(benchmark::kMicrosecond);

static void BM_FrameWithout(benchmark::State& state) {
    Engine engine;
    BuildScene(engine.CreateScene("bench"), false, false);
    // Takes first-frame work on the new objects out of the measurement.
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.SetLabel("the same objects, no tweens or animators");
}
BENCHMARK(BM_FrameWithout)->Unit(benchmark::kMicrosecond);

static void BM_FrameWithTweensAndAnimators(benchmark::State& state) {
    Engine engine;
    BuildScene(engine.CreateScene("bench"), true, true);
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.SetLabel("2,000 tweens + 50 animators (target: < 300 us more than without)");
}
BENCHMARK(BM_FrameWithTweensAndAnimators)->Unit(benchmark::kMicrosecond);

// The two parts alone, to see where the time goes.
static void BM_FrameWithTweensOnly(benchmark::State& state) {
    Engine engine;
    // Subtracting BM_FrameWithout from this result gives the tweens' own share, since the objects
    // are the same.
    BuildScene(engine.CreateScene("bench"), true, false);
    engine.Frame();
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameWithTweensOnly)->Unit(benchmark::kMicrosecond);

static void BM_FrameWithAnimatorsOnly(benchmark::State& state) {
    Engine engine;
    BuildScene(engine.CreateScene("bench"), false, true);
    engine.Frame();
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameWithAnimatorsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace zelvo::engine::bench

// Runs the three, then prints the added cost and its ratio to the hand-written baseline.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    class Collect : public benchmark::ConsoleReporter {
    public:
        std::map<std::string, double> ns;
        // Records each result, then passes the runs on so the usual console table still appears.
        void ReportRuns(const std::vector<Run>& runs) override {
            // The adjusted time comes in the benchmark's registered unit, microseconds for all of
            // these, so 1e3 turns it into nanoseconds. A benchmark registered in another unit
            // would need another factor.
            for (const auto& r : runs) ns[r.benchmark_name()] = r.GetAdjustedRealTime() * 1e3;
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A name that did not run, for example one filtered out, reads as 0 here.
    const double direct = reporter.ns["BM_DirectTransformWrites"];
    const double without = reporter.ns["BM_FrameWithout"];
    const double with = reporter.ns["BM_FrameWithTweensAndAnimators"];
    if (direct > 0.0 && with > 0.0) {
        // With a plain frame of 400 us, a loaded one of 650 us and direct writes of 50 us, this
        // prints 250.0 us added and 5.00x.
        std::printf(
            "\ntweens + animators add %.1f us per frame (target < 300 us); "
            "%.2fx the bare transform writes (%.1f us)\n",
            (with - without) / 1e3, (with - without) / direct, direct / 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
