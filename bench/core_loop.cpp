// Frame-loop and scene-load costs of the engine core.
// Reports: per-frame cost with 1,000 updating and 10,000 idle components; loading a scene of
// 5,000 objects x 3 components, as a ratio to parsing the same JSON alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneLoader.h"

namespace zelvo::engine::bench {

// Measures three costs: running a frame, parsing a large JSON scene, and building a scene from it.
// The frame benchmark fills its scene in code with the two components below; the other two read
// one generated file whose entries name those components by registered type and field. BenchDir
// writes that file on first use, so either of them can run alone.
class Spinner : public Component {
public:
    float speed = 1.0f;
    void Update() override { transform()->Rotate(Vec3(0, speed, 0)); }
};
class Still : public Component {
public:
    int value = 0;
    float weight = 1.0f;
};
ZELVO_COMPONENT(Spinner, Component) { ZELVO_FIELDS(speed); }
ZELVO_COMPONENT(Still, Component) { ZELVO_FIELDS(value, weight); }

static void BM_FrameLoop(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.CreateScene("bench");
    for (int i = 0; i < 1000; ++i) scene->CreateObject("s")->AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i) scene->CreateObject("i")->AddComponent<Still>();
    // Run before the timed loop, so work done only on a first frame is not counted.
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.SetLabel("1,000 updating + 10,000 idle components (target < 50 us)");
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

static std::string MakeSceneFile(const std::string& dir) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i) {
        // Gives 15,000 components in all. Each Still entry sets one field and leaves out the
        // other. Object 10 sits at x = 1.0.
        objects.push_back({{"name", "o" + std::to_string(i)},
                           {"position", {i * 0.1, 0, 0}},
                           {"components",
                            {{{"type", "Spinner"}, {"speed", 2.0}},
                             {{"type", "Still"}, {"value", i}},
                             {{"type", "Still"}, {"weight", 0.5}}}}});
    }
    std::filesystem::create_directories(dir + "/scenes");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned.
    std::ofstream(dir + "/scenes/big.json") << nlohmann::json{{"objects", objects}}.dump();
    return dir + "/scenes/big.json";
}

static const std::string& BenchDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "zelvo-bench-core";
        std::filesystem::create_directories(d);
        MakeSceneFile(d.string());
        return d.string();
    }();
    return dir;
}

static void BM_ParseJsonOnly(benchmark::State& state) {
    const std::string path = BenchDir() + "/scenes/big.json";
    for (auto _ : state) {
        // Opened inside the loop, so reading the file counts as well as parsing it, as in the
        // ratio's baseline below.
        std::ifstream in(path);
        auto j = nlohmann::json::parse(in);
        benchmark::DoNotOptimize(j);
    }
    state.SetLabel("baseline: parse the 5,000-object file");
}
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);

static void BM_LoadScene(benchmark::State& state) {
    EngineConfig config;
    config.assetsDir = BenchDir();
    Engine engine(config);
    using Clock = std::chrono::steady_clock;
    // Baseline in the same run: the parse alone, best of three.
    double parseBest = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = Clock::now();
        std::ifstream in(BenchDir() + "/scenes/big.json");
        auto j = nlohmann::json::parse(in);
        benchmark::DoNotOptimize(j);
        // The minimum keeps a slow first read from flattering the ratio: 30, 22 and 24 ms leave 22
        // ms.
        parseBest = std::min(parseBest, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // A fresh scene each pass. It is destroyed after total is updated, so teardown counts in
        // the benchmark's reported time but not in the ratio.
        Scene scene("big", 0, "scenes/big.json");
        const LoadResult r = SceneLoader::BuildInto(scene, "scenes/big.json");
        if (r.failed()) state.SkipWithError(r.message().c_str());
        benchmark::DoNotOptimize(scene.objectCount());
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    // Mean load time over parse time: 10 loads in 0.4 s against a 0.02 s parse give 2.
    state.counters["ratio_to_parse"] = total / static_cast<double>(state.iterations()) / parseBest;
    state.SetLabel(
        "5,000 objects x 3 components (target < 50 ms); compare with the parse baseline");
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace zelvo::engine::bench

BENCHMARK_MAIN();
