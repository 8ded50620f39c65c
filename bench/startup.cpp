// Start-up: the time from exec to the first drawn frame in the window, each measured in a fresh
// process (the sprite atlas, the glyphs and the clips are made once per process, so only a new
// process sees their cost). Figures beside their baseline of the same run:
//   - EmptyFirstFrame: an engine with an empty scene (the baseline: process, window, GL);
//   - LaunchFirstFrame: the launch scene, build index 0 (x_empty: ratio to the baseline);
//   - GameplayFirstFrame: the gameplay scene opened directly (x_empty), for comparison;
//   - ...WithSound: the same with a sound device (OpenAL Soft's "null" output), beside an
//     empty engine with one, so the music's synthesis shows if it delays the first frame.
// The program re-runs itself under xvfb-run when there is no display.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DisplayReexec.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace zelvo::game::bench {
namespace {

std::string g_self;

// In the child: open the window, load `scene` (empty: none), draw one frame, report, exit.
[[noreturn]] void Child(const std::string& scene) {
    engine::Log::SetLevel("error");
    engine::EngineConfig config;
    config.headless = false;
    config.options["prefs"] = ":memory:";
    config.options["window"] = "540x960";
    config.options["vsync"] = "0";
    {
        engine::Engine engine(config);
        if (scene.empty()) {
            engine.CreateScene("empty");
        } else if (const engine::LoadResult r = engine.LoadSceneNow(scene); r.failed()) {
            std::fprintf(stderr, "bench_startup: %s\n", r.message().c_str());
            std::_Exit(2);
        }
        engine.Frame(1.0f / 60.0f);
        std::fputs("drawn\n", stdout);
        std::fflush(stdout);
    }
    std::_Exit(0);
}

// Seconds from spawning a child to its "drawn" line.
double TimeFirstFrame(const std::string& scene) {
    int out[2];
    if (::pipe(out) != 0) std::exit(2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> words{g_self, "--child", scene.empty() ? "-" : scene};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench_startup: cannot start %s\n", g_self.c_str());
        std::exit(2);
    }
    ::close(out[1]);
    std::string got;
    char buf[64];
    double seconds = -1.0;
    while (true) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
        if (got.find("drawn") != std::string::npos) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            break;
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (seconds < 0.0) {
        std::fprintf(stderr, "bench_startup: the child for \"%s\" drew nothing\n", scene.c_str());
        std::exit(2);
    }
    return seconds;
}

double g_emptyMs = 0.0;

void Measure(benchmark::State& state, const std::string& scene, bool baseline, bool sound = false) {
    // The children inherit the driver choice; without it they take the machine's default
    // device (none on a build machine: a silent run).
    if (sound) ::setenv("ALSOFT_DRIVERS", "null", 1);
    std::vector<double> runs;
    for (auto _ : state) {
        const double s = TimeFirstFrame(scene);
        state.SetIterationTime(s);
        runs.push_back(s * 1000.0);
    }
    std::sort(runs.begin(), runs.end());
    const double median = runs[runs.size() / 2];
    state.counters["median_ms"] = median;
    if (baseline) g_emptyMs = median;
    if (!baseline && g_emptyMs > 0.0) state.counters["x_empty"] = median / g_emptyMs;
    if (sound) ::unsetenv("ALSOFT_DRIVERS");
}

void EmptyFirstFrame(benchmark::State& state) { Measure(state, "", true); }
void LaunchFirstFrame(benchmark::State& state) { Measure(state, "Launch", false); }
void GameplayFirstFrame(benchmark::State& state) { Measure(state, "zelvo_ball", false); }
void EmptyFirstFrameWithSound(benchmark::State& state) { Measure(state, "", true, true); }
void LaunchFirstFrameWithSound(benchmark::State& state) { Measure(state, "Launch", false, true); }
void GameplayFirstFrameWithSound(benchmark::State& state) {
    Measure(state, "zelvo_ball", false, true);
}

BENCHMARK(EmptyFirstFrame)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LaunchFirstFrame)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GameplayFirstFrame)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyFirstFrameWithSound)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LaunchFirstFrameWithSound)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GameplayFirstFrameWithSound)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvo::game::bench

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        zelvo::game::bench::Child(std::strcmp(argv[2], "-") == 0 ? "" : argv[2]);
    }
    zelvo::bench::EnsureDisplay(argc, argv, "bench_startup");
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return 2;
    path[n] = '\0';
    zelvo::game::bench::g_self = path;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
