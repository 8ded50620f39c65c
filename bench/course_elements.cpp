// The moving and force elements at play: the course of "zelvo_ball" with the most of them
// (fans, ferries, jump pads, switch gates, crates, rotators), the bot playing it headless.
// Reported, measured in the same run:
//   - frame_us: CPU time of one headless frame (target: still under 1 ms);
//   - x_still: the ratio to the same course with every element component switched off (their
//     bodies and colliders stay), so the figure is what the elements' own logic costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ball/BallSwitcher.h"
#include "game/ball/BreakAbleBall.h"
#include "game/course/FanBlow.h"
#include "game/course/JumpPower.h"
#include "game/course/RampMove.h"
#include "game/course/Rotate.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::bench {
namespace {

constexpr const char* kScene = "zelvo_ball";

engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.options["prefs"] = ":memory:";
    config.options["bot"] = "1";
    return config;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_course_elements: %s\n", what.c_str());
    std::exit(2);
}

template <class T>
int Count(const engine::GameObject& course) {
    return static_cast<int>(course.GetComponentsInChildren<T>(true).size());
}

int Elements(const engine::GameObject& course) {
    return Count<FanBlow>(course) + Count<RampMove>(course) + Count<JumpPower>(course) +
           Count<BallSwitcher>(course) + Count<BreakAbleBall>(course) + Count<Rotate>(course);
}

// The course index with the most element components (found once, on a throwaway engine).
int ElementCourse() {
    static const int best = [] {
        engine::Engine engine(Config());
        if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
        LevelManager* lm = LevelManager::Existing();
        if (!lm || lm->_Levels.empty()) Fail("the gameplay scene has no courses");
        int index = 0, most = -1;
        for (std::size_t i = 0; i < lm->_Levels.size(); ++i) {
            const engine::GameObject* course = lm->_Levels[i].Get();
            const int n = course ? Elements(*course) : 0;
            if (n > most) index = static_cast<int>(i), most = n;
        }
        std::printf("course with the most elements: index %d (%d element components)\n", index,
                    most);
        return index;
    }();
    return best;
}

void StayOnCourse() {
    if (engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0) != ElementCourse())
        engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, ElementCourse());
}

std::unique_ptr<engine::Engine> Playing(bool elements) {
    auto engine = std::make_unique<engine::Engine>(Config());
    engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, ElementCourse());
    if (const auto r = engine->LoadSceneNow(kScene); r.failed()) Fail(r.message());
    if (!elements) {
        LevelManager* lm = LevelManager::Existing();
        engine::GameObject* course = lm->_Levels[static_cast<std::size_t>(ElementCourse())].Get();
        auto off = [&](auto tag) {
            using T = typename decltype(tag)::type;
            for (T* c : course->GetComponentsInChildren<T>(true)) c->SetEnabled(false);
        };
        off(std::type_identity<FanBlow>{});
        off(std::type_identity<RampMove>{});
        off(std::type_identity<JumpPower>{});
        off(std::type_identity<BallSwitcher>{});
        off(std::type_identity<BreakAbleBall>{});
        off(std::type_identity<Rotate>{});
    }
    for (int i = 0; i < 300; ++i) engine->Frame();
    return engine;
}

double FrameMicroseconds(engine::Engine& engine) {
    constexpr int kFrames = 2000;
    double cpu = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        StayOnCourse();
        const std::clock_t start = std::clock();
        engine.Frame();
        cpu += static_cast<double>(std::clock() - start);
    }
    return cpu / CLOCKS_PER_SEC * 1e6 / kFrames;
}

void ElementsFrameHeadless(benchmark::State& state) {
    engine::Log::SetLevel("warn");
    double withUs = 0.0, stillUs = 0.0;
    for (auto _ : state) {
        auto still = Playing(false);
        stillUs = FrameMicroseconds(*still);
        still.reset();
        auto playing = Playing(true);
        withUs = FrameMicroseconds(*playing);
    }
    state.counters["frame_us"] = withUs;
    state.counters["still_frame_us"] = stillUs;
    if (stillUs > 0) state.counters["x_still"] = withUs / stillUs;
}
BENCHMARK(ElementsFrameHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvo::game::bench

BENCHMARK_MAIN();
