// The frame budget of the real game on "zelvo_ball", each figure beside a baseline of the
// same run (a ratio), never asserted:
//   - PhysicsInGame: the physics layer's own work per step (reading changes in, writing poses
//     back, collecting contacts) against Bullet's own step, with the bot on the heaviest
//     course (total_x_bullet, layer and Bullet over Bullet; target at most 1.2), and the
//     colliders a step looks at beside those in the world (checked, colliders).
//   - CourseStart/P: the slowest frame around a course's activation, against the median frame
//     of the same frames (x_median; target at most 2), over every course; x_median_of_courses
//     is the median course's ratio, and activation_x_of_courses, after_x_of_courses and
//     before_x_of_courses those of the activation frame, the frame after it and the slowest
//     frame before it (the median over the courses of each). P=0 drops the shapes and seam
//     stitching that the level manager has prepared during the load (the activation step does it
//     all), P=1 as played.
//   - CoursePrebuild: what preparing a course's start adds to the scene load (x_load: the
//     prebuild of its shapes and stitching beside the load that includes it).
//   - SteadyFrameAllocations: heap allocations per frame, counted by this program's operator
//     new, over 600 frames of the start screen idle and of the bot playing, with the UI draw
//     list built as the window builds it; beside each mean, the frames that allocated at all
//     (target: a frame where nothing starts, stops or appears allocates nothing).
//   - BotCost: a headless frame with the bot on the heaviest course, the bot's share timed
//     around its module and left out of the game's figure (game_us; x_frame is the bot's
//     share).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "ActivationFrames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OptionKeys.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bot/BotModule.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// Counts every allocation while counting is on; the rest is the usual heap (malloc and free
// on both sides, which GCC cannot see once the operators are inlined).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace zelvo::game::bench {
namespace {

constexpr const char* kScene = "zelvo_ball";

void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_frame_budget: %s\n", what.c_str());
    std::exit(2);
}

// "--dormancy=0": far elements never sleep (the figures before they could).
bool g_dormancyOff = false;

engine::EngineConfig Config(bool bot) {
    engine::EngineConfig config;
    if (g_dormancyOff) config.options[engine::option::kDormancy] = "0";
    config.headless = true;
    config.options["prefs"] = ":memory:";
    config.options.emplace(engine::option::kUiDrawList, "1");  // as the window builds it
    if (bot) config.options["bot"] = "1";
    return config;
}

int CountObjects(const engine::GameObject& go) {
    int n = 1;
    for (const engine::Transform* child : go.transform()->children())
        n += CountObjects(*child->gameObject());
    return n;
}

int CourseCount() {
    static const int count = [] {
        engine::Engine engine(Config(false));
        if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
        LevelManager* lm = LevelManager::Existing();
        if (!lm || lm->_Levels.empty()) Fail("the gameplay scene has no courses");
        return static_cast<int>(lm->_Levels.size());
    }();
    return count;
}

int HeaviestCourse() {
    static const int heaviest = [] {
        engine::Engine engine(Config(false));
        if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
        LevelManager* lm = LevelManager::Existing();
        int best = 0, bestCount = -1;
        for (std::size_t i = 0; i < lm->_Levels.size(); ++i) {
            const engine::GameObject* course = lm->_Levels[i].Get();
            const int count = course ? CountObjects(*course) : 0;
            if (count > bestCount) best = static_cast<int>(i), bestCount = count;
        }
        return best;
    }();
    return heaviest;
}

std::unique_ptr<engine::Engine> EngineOnCourse(int course, bool bot) {
    auto engine = std::make_unique<engine::Engine>(Config(bot));
    engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, course);
    if (const auto r = engine->LoadSceneNow(kScene); r.failed()) Fail(r.message());
    return engine;
}

void StayOn(int course) {
    if (engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0) != course)
        engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, course);
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void PhysicsInGame(benchmark::State& state) {
    const int course = HeaviestCourse();
    engine::PhysicsWorld::StepTiming t;
    int colliders = 0;
    long checked = 0;  // colliders the steps looked at (written, moved or with work left)
    for (auto _ : state) {
        auto engine = EngineOnCourse(course, true);
        for (int i = 0; i < 120; ++i) engine->Frame();
        auto* physics = engine->GetModule<engine::PhysicsWorld>();
        physics->SetTiming(true);
        checked = 0;
        for (int i = 0; i < 60 * 30; ++i) {
            StayOn(course);
            engine->Frame();
            checked += physics->collidersChecked();
        }
        t = physics->timing();
        colliders = physics->colliderCount();
        physics->SetTiming(false);
    }
    const double steps = std::max(1, t.steps);
    state.counters["layer_us"] = t.layerSeconds / steps * 1e6;
    state.counters["sync_in_us"] = t.syncInSeconds / steps * 1e6;
    state.counters["colliders"] = colliders;
    state.counters["checked"] = static_cast<double>(checked) / (60 * 30);  // a frame's last step
    state.counters["bullet_us"] = t.bulletSeconds / steps * 1e6;
    state.counters["delivery_us"] = t.deliverySeconds / steps * 1e6;
    if (t.bulletSeconds > 0) {
        state.counters["x_bullet"] = t.layerSeconds / t.bulletSeconds;
        state.counters["total_x_bullet"] = (t.layerSeconds + t.bulletSeconds) / t.bulletSeconds;
    }
}
BENCHMARK(PhysicsInGame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frames around a course's activation (LevelManager shows it 0.75 s into the visit):
// from 30 frames before to 60 after, against the median of the same frames. The visit's first
// frame (the scene's own start: first layout, fonts) is reported beside them, not in them.
void CourseStart(benchmark::State& state) {
    const bool prebuilt = state.range(0) != 0;
    double worstRatio = 0.0, worstMs = 0.0, medianMs = 0.0, firstFrameMs = 0.0;
    int worstCourse = -1, worstFrame = -1;
    int built = 0, used = 0, discarded = 0, plansUsed = 0, plansMissed = 0;
    std::vector<double> ratios;  // each course's worst frame beside its median
    // Each course's activation frame, the frame after it (the physics step that switches the
    // course's objects on) and the slowest of the 30 frames before, beside the same median.
    std::vector<double> activationRatios, afterRatios, beforeRatios;
    for (auto _ : state) {
        for (int course = 0; course < CourseCount(); ++course) {
            auto engine = EngineOnCourse(course, true);
            // Without the shapes and stitching prepared during the load, the activation step
            // builds and stitches everything, as it did before they were.
            if (!prebuilt) engine->GetModule<engine::PhysicsWorld>()->DropPrebuilt();
            std::vector<double> ms;
            int activated = -1;  // the frame in which the course became active
            for (int i = 0; i < 180; ++i) {
                StayOn(course);
                const auto start = std::chrono::steady_clock::now();
                engine->Frame();
                ms.push_back(Seconds(std::chrono::steady_clock::now() - start) * 1e3);
                const LevelManager* lm = LevelManager::Existing();
                if (activated < 0 && lm && lm->m_LevelInstance &&
                    lm->m_LevelInstance->activeInHierarchy())
                    activated = i;
            }
            if (activated < 0) Fail("course " + std::to_string(course) + " never became active");
            if (const auto* physics = engine->GetModule<engine::PhysicsWorld>()) {
                const auto& counts = physics->prebuildCounts();
                built += counts.built;
                used += counts.used;
                discarded += counts.discarded;
                plansUsed += counts.plansUsed;
                plansMissed += counts.plansMissed;
            }
            firstFrameMs = std::max(firstFrameMs, ms.front());
            const zelvo::bench::ActivationHitch h =
                zelvo::bench::SlowestAroundActivation(ms, activated);
            if (h.medianMs > 0) {
                ratios.push_back(h.ratio);
                activationRatios.push_back(ms[static_cast<std::size_t>(activated)] / h.medianMs);
                if (activated + 1 < static_cast<int>(ms.size()))
                    afterRatios.push_back(ms[static_cast<std::size_t>(activated) + 1] / h.medianMs);
                double before = 0.0;
                for (int k = std::max(1, activated - 30); k < activated; ++k)
                    before = std::max(before, ms[static_cast<std::size_t>(k)]);
                beforeRatios.push_back(before / h.medianMs);
            }
            if (h.medianMs > 0 && h.ratio > worstRatio) {
                worstRatio = h.ratio;
                worstMs = h.worstMs;
                medianMs = h.medianMs;
                worstCourse = course;
                worstFrame = h.framesAfter;
            }
        }
    }
    state.counters["worst_course"] = worstCourse;
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_after_activation"] = worstFrame;  // frames after (0: the same frame)
    state.counters["median_ms"] = medianMs;
    state.counters["x_median"] = worstRatio;
    const auto medianOf = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["x_median_of_courses"] = medianOf(ratios);
    state.counters["activation_x_of_courses"] = medianOf(activationRatios);
    state.counters["after_x_of_courses"] = medianOf(afterRatios);
    state.counters["before_x_of_courses"] = medianOf(beforeRatios);
    state.counters["first_frame_ms"] = firstFrameMs;
    // Shapes built ahead of the activations and taken, and seam stitchings worked out ahead
    // and taken (missed: stitched anew), over all courses.
    state.counters["shapes_prebuilt"] = built;
    state.counters["shapes_taken"] = used;
    state.counters["shapes_discarded"] = discarded;
    state.counters["seams_planned_taken"] = plansUsed;
    state.counters["seams_planned_missed"] = plansMissed;
}
// 0: the prepared shapes and stitching dropped after the load (the activation step does it
// all, the baseline); 1: as the game runs.
BENCHMARK(CourseStart)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the course start's preparation adds to the scene load: the prebuild of a course's
// shapes and seam stitching (PhysicsWorld::Prebuild, run by the level manager during the
// load), timed again after the load beside the load itself, for every course.
void CoursePrebuild(benchmark::State& state) {
    double loadMs = 0.0, prebuildMs = 0.0, worstPrebuildMs = 0.0;
    int courses = 0;
    for (auto _ : state) {
        for (int course = 0; course < CourseCount(); ++course) {
            engine::Engine engine(Config(false));
            engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, course);
            const auto load = std::chrono::steady_clock::now();
            if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
            loadMs += Seconds(std::chrono::steady_clock::now() - load) * 1e3;
            auto* physics = engine.GetModule<engine::PhysicsWorld>();
            const LevelManager* lm = LevelManager::Existing();
            if (!physics || !lm) Fail("no physics world or level manager");
            const auto start = std::chrono::steady_clock::now();
            physics->Prebuild(lm->_Levels[static_cast<std::size_t>(course)].Get());
            const double ms = Seconds(std::chrono::steady_clock::now() - start) * 1e3;
            prebuildMs += ms;
            worstPrebuildMs = std::max(worstPrebuildMs, ms);
            ++courses;
        }
    }
    state.counters["load_ms"] = loadMs / courses;
    state.counters["prebuild_ms"] = prebuildMs / courses;
    state.counters["worst_prebuild_ms"] = worstPrebuildMs;
    if (loadMs > 0) state.counters["x_load"] = prebuildMs / loadMs;
}
BENCHMARK(CoursePrebuild)->Iterations(1)->Unit(benchmark::kMillisecond);

struct Allocations {
    double perFrame = 0.0;
    int framesThatAllocate = 0;  // the rest allocated nothing at all
};

Allocations AllocationsPerFrame(engine::Engine& engine, int course, int frames) {
    for (int i = 0; i < 120; ++i) engine.Frame();  // past the warm-up
    g_allocations = 0;
    Allocations a;
    for (int i = 0; i < frames; ++i) {
        StayOn(course);
        const long long before = g_allocations.load();
        g_counting = true;
        engine.Frame();
        g_counting = false;
        if (g_allocations.load() != before) ++a.framesThatAllocate;
    }
    a.perFrame = static_cast<double>(g_allocations.load()) / frames;
    return a;
}

void SteadyFrameAllocations(benchmark::State& state) {
    const int course = HeaviestCourse();
    constexpr int kFrames = 600;
    Allocations idle, playing;
    for (auto _ : state) {
        auto still = EngineOnCourse(course, false);
        idle = AllocationsPerFrame(*still, course, kFrames);
        still.reset();
        auto bot = EngineOnCourse(course, true);
        playing = AllocationsPerFrame(*bot, course, kFrames);
    }
    state.counters["idle_allocs"] = idle.perFrame;
    state.counters["idle_frames_allocating"] = idle.framesThatAllocate;
    state.counters["playing_allocs"] = playing.perFrame;
    state.counters["playing_frames_allocating"] = playing.framesThatAllocate;
    state.counters["frames"] = kFrames;
}
BENCHMARK(SteadyFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BotCost(benchmark::State& state) {
    const int course = HeaviestCourse();
    double frameUs = 0.0, botUs = 0.0;
    for (auto _ : state) {
        auto engine = EngineOnCourse(course, true);
        for (int i = 0; i < 120; ++i) engine->Frame();
        auto* bot = engine->GetModule<BotModule>();
        if (!bot) Fail("no bot module");
        constexpr int kFrames = 1800;
        const double botBefore = bot->secondsSpent();
        double frames = 0.0;
        for (int i = 0; i < kFrames; ++i) {
            StayOn(course);
            const auto start = std::chrono::steady_clock::now();
            engine->Frame();
            frames += Seconds(std::chrono::steady_clock::now() - start);
        }
        frameUs = frames / kFrames * 1e6;
        botUs = (bot->secondsSpent() - botBefore) / kFrames * 1e6;
    }
    state.counters["frame_us"] = frameUs;
    state.counters["bot_us"] = botUs;
    state.counters["game_us"] = frameUs - botUs;
    if (frameUs > 0) state.counters["x_frame"] = botUs / frameUs;
}
BENCHMARK(BotCost)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvo::game::bench

int main(int argc, char** argv) {
    zelvo::engine::Log::SetLevel("warn");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--dormancy=0") {
            zelvo::game::bench::g_dormancyOff = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
