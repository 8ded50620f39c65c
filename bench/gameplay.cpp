// The whole game on its gameplay scene "zelvo_ball", with the bot playing the heaviest course
// (the one with the most objects). Each figure comes with a baseline measured in the same run:
//   - GameplaySceneLoad: loading "zelvo_ball" with every course (target: under 100 ms);
//     x_parse_all is the ratio to reading and parsing every JSON file the load reads (the
//     scene, its prefabs, courses and clips), x_parse_scene to the scene file alone.
//   - GameFrameHeadless: CPU time of one headless frame (logic, physics, UI layout; no GL)
//     (target: under 1 ms, 6 % of a 60 Hz frame); x_empty is the ratio to a frame of the same
//     engine on an empty scene, share_60hz the part of a 16.7 ms frame.
//   - PeakMemory: peak resident memory after the load and a minute of play (target: under
//     150 MB); x_engine is the ratio to an engine with an empty scene.
//   - WindowFrame: frames per second in the window at 540x960 (under Xvfb when there is no
//     display: Mesa's software renderer, so the figure is the machine's, not a phone's).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "DisplayReexec.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::bench {
namespace {

constexpr const char* kScene = "zelvo_ball";

double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

engine::EngineConfig Config(bool headless, bool bot) {
    engine::EngineConfig config;
    config.headless = headless;
    config.options["prefs"] = ":memory:";
    if (bot) config.options["bot"] = "1";
    if (!headless) {
        config.options["window"] = "540x960";
        config.options["vsync"] = "0";
    }
    return config;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_gameplay: %s\n", what.c_str());
    std::exit(2);
}

int CountObjects(const engine::GameObject& go) {
    int n = 1;
    for (const engine::Transform* child : go.transform()->children()) {
        n += CountObjects(*child->gameObject());
    }
    return n;
}

// The course index with the most objects (found once, on a throwaway engine).
int HeaviestCourse() {
    static const int heaviest = [] {
        engine::Engine engine(Config(true, false));
        if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
        LevelManager* lm = LevelManager::Existing();
        if (!lm || lm->_Levels.empty()) Fail("the gameplay scene has no courses");
        int best = 0, bestCount = -1;
        for (std::size_t i = 0; i < lm->_Levels.size(); ++i) {
            const engine::GameObject* course = lm->_Levels[i].Get();
            const int count = course ? CountObjects(*course) : 0;
            if (count > bestCount) best = static_cast<int>(i), bestCount = count;
        }
        std::printf("heaviest course: index %d (%d objects)\n", best, bestCount);
        return best;
    }();
    return heaviest;
}

// An engine on "zelvo_ball" playing the heaviest course with the bot, a few seconds in.
std::unique_ptr<engine::Engine> PlayingEngine(bool headless) {
    const int course = HeaviestCourse();
    auto engine = std::make_unique<engine::Engine>(Config(headless, true));
    engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, course);
    if (const auto r = engine->LoadSceneNow(kScene); r.failed()) Fail(r.message());
    for (int i = 0; i < 300; ++i) engine->Frame();
    return engine;
}

// Keeps the stored index on the heaviest course, so the reload after a finish replays it.
void StayOnCourse() {
    const int course = HeaviestCourse();
    if (engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0) != course) {
        engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, course);
    }
}

void PeakMemory(benchmark::State& state) {
    double engineMb = 0.0, gameMb = 0.0;
    for (auto _ : state) {
        {
            engine::Engine empty(Config(true, false));
            empty.CreateScene("empty");
            for (int i = 0; i < 60; ++i) empty.Frame();
            engineMb = PeakResidentMb();
        }
        auto engine = PlayingEngine(true);
        for (int i = 0; i < 60 * 60; ++i) {
            StayOnCourse();
            engine->Frame();
        }
        gameMb = PeakResidentMb();
    }
    state.counters["peak_mb"] = gameMb;
    state.counters["engine_mb"] = engineMb;
    if (engineMb > 0) state.counters["x_engine"] = gameMb / engineMb;
}
// First, before the other benchmarks raise the process's peak.
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

std::string ReadAsset(const std::string& relative) {
    const std::string path = std::string(ZELVO_ASSETS_DIR) + "/" + relative;
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every JSON file a load of the scene reads: the scene file and, transitively, each file
// named in one (prefabs, courses, animation clips and controllers), each once.
std::vector<std::string> FilesTheLoadReads() {
    std::vector<std::string> files{std::string("scenes/") + kScene + ".json"};
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::vector<const nlohmann::json*> stack;
        const nlohmann::json doc = nlohmann::json::parse(ReadAsset(files[i]));
        stack.push_back(&doc);
        while (!stack.empty()) {
            const nlohmann::json* j = stack.back();
            stack.pop_back();
            if (j->is_structured()) {
                for (const auto& child : *j) stack.push_back(&child);
            } else if (j->is_string()) {
                const std::string& name = j->get_ref<const std::string&>();
                if (name.size() > 5 && name.ends_with(".json") &&
                    std::find(files.begin(), files.end(), name) == files.end())
                    files.push_back(name);
            }
        }
    }
    return files;
}

double g_parseSceneMs = 0.0;
double g_parseAllMs = 0.0;

// Baselines of the load: reading and parsing the scene file alone, and every file the load
// reads (the fair one: the load does at least that).
void SceneJsonParse(benchmark::State& state) {
    const std::string json = ReadAsset(std::string("scenes/") + kScene + ".json");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(json));
        g_parseSceneMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    state.counters["kb"] = static_cast<double>(json.size()) / 1024.0;
}
BENCHMARK(SceneJsonParse)->Unit(benchmark::kMillisecond);

void AllLoadJsonParse(benchmark::State& state) {
    const std::vector<std::string> files = FilesTheLoadReads();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& file : files) {
            const std::string json = ReadAsset(file);
            bytes += json.size();
            benchmark::DoNotOptimize(nlohmann::json::parse(json));
        }
        g_parseAllMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(AllLoadJsonParse)->Unit(benchmark::kMillisecond);

void GameplaySceneLoad(benchmark::State& state) {
    engine::Engine engine(Config(true, false));
    double ms = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                 .count();
        state.PauseTiming();
        engine.Frame();  // the old scene goes at the end of a frame
        state.ResumeTiming();
    }
    state.counters["load_ms"] = ms;
    if (g_parseSceneMs > 0) state.counters["x_parse_scene"] = ms / g_parseSceneMs;
    if (g_parseAllMs > 0) state.counters["x_parse_all"] = ms / g_parseAllMs;
}
BENCHMARK(GameplaySceneLoad)->Unit(benchmark::kMillisecond);

void EmptyFrameHeadless(benchmark::State& state) {
    engine::Engine engine(Config(true, false));
    engine.CreateScene("empty");
    for (auto _ : state) engine.Frame();
}

void GameFrameHeadless(benchmark::State& state) {
    auto engine = PlayingEngine(true);
    for (auto _ : state) {
        state.PauseTiming();
        StayOnCourse();
        state.ResumeTiming();
        engine->Frame();
    }
}

// Google Benchmark's own timing is per iteration; the ratios need both figures, so these two
// are timed by hand over the same number of frames.
void FrameRatios(benchmark::State& state) {
    constexpr int kFrames = 2000;
    auto time = [](engine::Engine& engine, bool stay) {
        double cpu = 0.0;
        for (int i = 0; i < kFrames; ++i) {
            if (stay) StayOnCourse();
            const std::clock_t start = std::clock();
            engine.Frame();
            cpu += static_cast<double>(std::clock() - start);
        }
        return cpu / CLOCKS_PER_SEC * 1e6 / kFrames;  // microseconds a frame
    };
    double emptyUs = 0.0, gameUs = 0.0;
    for (auto _ : state) {
        engine::Engine empty(Config(true, false));
        empty.CreateScene("empty");
        emptyUs = time(empty, false);
        auto game = PlayingEngine(true);
        gameUs = time(*game, true);
    }
    state.counters["frame_us"] = gameUs;
    state.counters["empty_frame_us"] = emptyUs;
    state.counters["share_60hz_pct"] = gameUs / (1e6 / 60.0) * 100.0;
    if (emptyUs > 0) state.counters["x_empty"] = gameUs / emptyUs;
}
BENCHMARK(EmptyFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameRatios)->Iterations(1)->Unit(benchmark::kMillisecond);

void WindowFrame(benchmark::State& state) {
    auto engine = PlayingEngine(false);
    constexpr int kFrames = 300;
    double fps = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            StayOnCourse();
            engine->Frame();
        }
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fps = kFrames / s;
    }
    state.counters["fps"] = fps;
    state.counters["x_60hz"] = fps / 60.0;
}
BENCHMARK(WindowFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvo::game::bench

int main(int argc, char** argv) {
    zelvo::bench::EnsureDisplay(argc, argv, "bench_gameplay");
    zelvo::engine::Log::SetLevel("warn");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
