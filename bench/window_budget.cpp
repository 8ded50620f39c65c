// The window's frame and the memory of the real game on "zelvo_ball", each figure beside a
// baseline of the same run (a ratio), never asserted:
//   - WindowFrameCourses/S: CPU time of the main thread per frame in the 540x960 window on
//     single-threaded llvmpipe (LP_NUM_THREADS=0, set here unless given), the bot playing,
//     with S samples of anti-aliasing (4, the game's, and 0),
//     for each course (cNN_ms; target under 16.7 ms), beside an empty engine's window frame
//     (clear and present) as x_empty. Wall time per frame is given too (the X server's copy
//     of the frame runs in its own process), and the triangles drawn a frame (cNN_tris).
//     ZELVO_BENCH_COURSES="1,4,12" times only those; ZELVO_BENCH_LOD=0 draws the round meshes
//     with all their facets however small (no MeshLod), for the figure before it.
//   - WindowFrameLevers/L: the same frame with a drawing lever on against off, on alternate
//     frames of one run (cNN_x_off: CPU with over without; the triangles drawn likewise);
//     L 0: coarser round meshes for small objects (MeshLod), 1: far or small plain meshes lit
//     per vertex.
//   - WindowCourseStart/S: the slowest window frame around a course's activation beside the
//     median of the same frames (x_median), S samples of anti-aliasing, over every course.
//   - WindowPeakMemory: peak resident memory of a window run of the game (load and ten
//     seconds of play, in a fresh process of its own) beside an empty engine's window run.
//   - HeadlessSoakMemory: resident memory while the bot plays through the courses headless
//     for an hour of game time, sampled every 30 s; slope_mb_per_min is the least
//     squares slope after the first two minutes (flat: about 0).
// Needs a display; without DISPLAY it runs itself again under xvfb-run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ActivationFrames.h"
#include "DisplayReexec.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::bench {
namespace {

constexpr const char* kScene = "zelvo_ball";

void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_window_budget: %s\n", what.c_str());
    std::exit(2);
}

// A line of /proc/self/status in MiB ("VmHWM:" peak, "VmRSS:" now).
double StatusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = key;
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
    }
    return 0.0;
}

engine::EngineConfig Config(bool headless, bool bot, int msaa = 4) {
    engine::EngineConfig config;
    config.headless = headless;
    config.options["prefs"] = ":memory:";
    if (bot) config.options["bot"] = "1";
    if (!headless) {
        config.options["window"] = "540x960";
        config.options["vsync"] = "0";
        config.options["msaa"] = std::to_string(msaa);
        // ZELVO_BENCH_LOD=0: round meshes keep every facet (the figure before MeshLod).
        if (const char* lod = std::getenv("ZELVO_BENCH_LOD"); lod && std::string(lod) == "0")
            config.options["mesh_lod"] = "0";
    }
    return config;
}

int CourseCount() {
    static const int count = [] {
        engine::Engine engine(Config(true, false));
        if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
        LevelManager* lm = LevelManager::Existing();
        if (!lm || lm->_Levels.empty()) Fail("the gameplay scene has no courses");
        return static_cast<int>(lm->_Levels.size());
    }();
    return count;
}

void StayOn(int course) {
    if (engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0) != course)
        engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, course);
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double WallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct FrameCost {
    double cpuMs = 0.0, wallMs = 0.0;
    double triangles = 0.0;
};

// Mean cost of `frames` frames after `warmup` frames; `course` >= 0 keeps the bot on it.
FrameCost TimeFrames(engine::Engine& engine, int course, int warmup, int frames) {
    for (int i = 0; i < warmup; ++i) {
        if (course >= 0) StayOn(course);
        engine.Frame();
    }
    FrameCost cost;
    for (int i = 0; i < frames; ++i) {
        if (course >= 0) StayOn(course);
        const double cpu = ThreadCpuMs(), wall = WallMs();
        engine.Frame();
        cost.cpuMs += ThreadCpuMs() - cpu;
        cost.wallMs += WallMs() - wall;
        if (auto* r = engine.GetModule<engine::Renderer>())
            cost.triangles += r->stats().trianglesDrawn;
    }
    cost.cpuMs /= frames;
    cost.wallMs /= frames;
    cost.triangles /= frames;
    return cost;
}

void HeadlessSoakMemory(benchmark::State& state) {
    constexpr int kMinutes = 60, kSamplesPerMinute = 2, kFramesPerSample = 30 * 60;
    constexpr int kSettleSamples = 2 * kSamplesPerMinute;
    std::vector<double> rss;
    int moves = 0;  // changes of the stored course: the bot finished one and went on
    for (auto _ : state) {
        rss.clear();
        engine::Engine engine(Config(true, true));
        if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
        for (int s = 0; s <= kMinutes * kSamplesPerMinute; ++s) {
            rss.push_back(StatusMb("VmRSS:"));
            for (int i = 0; i < kFramesPerSample; ++i) {
                const int before = engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0);
                engine.Frame();
                if (engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0) != before) ++moves;
            }
        }
    }
    // Least squares over the samples after the settling minutes, in MiB per game minute.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = kSettleSamples; i < rss.size(); ++i) {
        const double x = static_cast<double>(i) / kSamplesPerMinute, y = rss[i];
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double slope = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0.0;
    state.counters["start_mb"] = rss[kSettleSamples];
    state.counters["end_mb"] = rss.back();
    state.counters["max_mb"] = *std::max_element(rss.begin(), rss.end());
    state.counters["slope_mb_per_min"] = slope;
    state.counters["courses_moved_on"] = moves;
    if (rss[kSettleSamples] > 0) state.counters["x_start"] = rss.back() / rss[kSettleSamples];
}
// First, while the process holds nothing of a window.
BENCHMARK(HeadlessSoakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The courses to time (indices): ZELVO_BENCH_COURSES's numbers (from 1), else all.
std::vector<int> CoursesToTime() {
    std::vector<int> out;
    if (const char* list = std::getenv("ZELVO_BENCH_COURSES")) {
        const std::string text = list;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find(',', at);
            if (end == std::string::npos) end = text.size();
            const int n = std::atoi(text.substr(at, end - at).c_str());
            if (n < 1 || n > CourseCount()) Fail("ZELVO_BENCH_COURSES: no course " + text);
            out.push_back(n - 1);
            at = end + 1;
        }
    }
    if (out.empty())
        for (int c = 0; c < CourseCount(); ++c) out.push_back(c);
    return out;
}

void WindowFrameCourses(benchmark::State& state) {
    constexpr int kWarmup = 120, kFrames = 240;
    const auto msaa = static_cast<int>(state.range(0));
    FrameCost empty;
    const std::vector<int> timed = CoursesToTime();
    std::vector<FrameCost> courses(timed.size());
    for (auto _ : state) {
        {
            engine::Engine engine(Config(false, false, msaa));
            engine.CreateScene("empty");
            empty = TimeFrames(engine, -1, kWarmup, kFrames);
        }
        for (std::size_t i = 0; i < timed.size(); ++i) {
            engine::Engine engine(Config(false, true, msaa));
            engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, timed[i]);
            if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
            courses[i] = TimeFrames(engine, timed[i], kWarmup, kFrames);
        }
    }
    std::vector<double> cpu;
    for (std::size_t i = 0; i < courses.size(); ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "c%02d_ms", timed[i] + 1);
        state.counters[name] = courses[i].cpuMs;
        std::snprintf(name, sizeof name, "c%02d_tris", timed[i] + 1);
        state.counters[name] = courses[i].triangles;
        cpu.push_back(courses[i].cpuMs);
    }
    std::sort(cpu.begin(), cpu.end());
    state.counters["empty_ms"] = empty.cpuMs;
    state.counters["median_ms"] = cpu[cpu.size() / 2];
    state.counters["worst_ms"] = cpu.back();
    state.counters["worst_wall_ms"] =
        std::max_element(courses.begin(), courses.end(), [](const auto& a, const auto& b) {
            return a.wallMs < b.wallMs;
        })->wallMs;
    if (empty.cpuMs > 0) state.counters["x_empty"] = cpu.back() / empty.cpuMs;
    state.counters["x_budget"] = cpu.back() / (1000.0 / 60.0);
}
// Four samples of anti-aliasing (the default on a GPU), then none (the default on a software
// renderer such as this one: every sample is tested, blended and resolved on the CPU, which a
// phone's tiled GPU does on chip).
BENCHMARK(WindowFrameCourses)->Arg(4)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// A drawing lever's share of the window frame without anti-aliasing: frames alternate between
// the lever on and off, so both see the same load on a shared machine and the same moments of
// play. Lever 0: coarser round meshes for small objects (MeshLod); 1: plain meshes far or small
// lit per vertex. cNN_x_off is the course's frame with the lever over without, cNN_tris_x_off
// the triangles drawn likewise.
void WindowFrameLevers(benchmark::State& state) {
    constexpr int kWarmup = 120, kFrames = 240;
    const bool meshLod = state.range(0) == 0;
    const std::vector<int> timed = CoursesToTime();
    std::vector<double> ratios;
    for (auto _ : state) {
        ratios.clear();
        for (int course : timed) {
            engine::Engine engine(Config(false, true, 0));
            engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, course);
            if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
            auto* renderer = engine.GetModule<engine::Renderer>();
            for (int i = 0; i < kWarmup; ++i) {
                StayOn(course);
                engine.Frame();
            }
            double ms[2] = {0.0, 0.0}, triangles[2] = {0.0, 0.0};
            for (int i = 0; i < kFrames; ++i) {
                StayOn(course);
                const int on = i % 2;
                if (meshLod)
                    renderer->SetMeshLod(on == 1);
                else
                    renderer->SetVertexLitFar(on == 1);
                const double cpu = ThreadCpuMs();
                engine.Frame();
                ms[on] += ThreadCpuMs() - cpu;
                triangles[on] += renderer->stats().trianglesDrawn;
            }
            char name[32];
            std::snprintf(name, sizeof name, "c%02d_x_off", course + 1);
            state.counters[name] = ms[1] / ms[0];
            std::snprintf(name, sizeof name, "c%02d_tris_x_off", course + 1);
            state.counters[name] = triangles[0] > 0 ? triangles[1] / triangles[0] : 1.0;
            ratios.push_back(ms[1] / ms[0]);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["median_x_off"] = ratios[ratios.size() / 2];
    state.counters["best_x_off"] = ratios.front();
    state.counters["worst_x_off"] = ratios.back();
}
BENCHMARK(WindowFrameLevers)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The slowest window frame around each course's activation (from 30 frames before to 60
// after) beside the median of the same frames, CPU time of the main thread, the bot playing:
// a hitch is what a player sees. Reported over every course (or ZELVO_BENCH_COURSES): the
// worst ratio, its course (from 1) and frame (after the activation; 0: the same frame).
void WindowCourseStart(benchmark::State& state) {
    const auto msaa = static_cast<int>(state.range(0));
    double worstRatio = 0.0, worstMs = 0.0, medianMs = 0.0;
    int worstCourse = -1, worstFrame = -1;
    for (auto _ : state) {
        for (const int course : CoursesToTime()) {
            engine::Engine engine(Config(false, true, msaa));
            engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, course);
            if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
            std::vector<double> ms;
            int activated = -1;
            while (activated < 0 || static_cast<int>(ms.size()) < activated + 61) {
                if (ms.size() > 600)
                    Fail("course " + std::to_string(course + 1) + " never became active");
                StayOn(course);
                const double cpu = ThreadCpuMs();
                engine.Frame();
                ms.push_back(ThreadCpuMs() - cpu);
                const LevelManager* lm = LevelManager::Existing();
                if (activated < 0 && lm && lm->m_LevelInstance &&
                    lm->m_LevelInstance->activeInHierarchy())
                    activated = static_cast<int>(ms.size()) - 1;
            }
            const zelvo::bench::ActivationHitch h =
                zelvo::bench::SlowestAroundActivation(ms, activated);
            if (h.medianMs > 0 && h.ratio > worstRatio) {
                worstRatio = h.ratio;
                worstMs = h.worstMs;
                medianMs = h.medianMs;
                worstCourse = course + 1;
                worstFrame = h.framesAfter;
            }
        }
    }
    state.counters["worst_course"] = worstCourse;
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_after_activation"] = worstFrame;
    state.counters["median_ms"] = medianMs;
    state.counters["x_median"] = worstRatio;
}
// The default on this software renderer (no anti-aliasing), then four samples.
BENCHMARK(WindowCourseStart)->Arg(0)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs this program again with ZELVO_PEAK_RUN=`what` and reads the number it prints, so each
// run's peak resident memory is its own from exec on.
double InFreshProcess(const std::string& what) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) Fail("cannot find this program's path");
    self[n] = '\0';
    const std::string command = "ZELVO_PEAK_RUN=" + what + " '" + self + "'";
    std::fflush(nullptr);
    FILE* child = popen(command.c_str(), "r");
    if (!child) Fail("cannot run " + command);
    double value = 0.0;
    const int got = std::fscanf(child, "%lf", &value);
    if (pclose(child) != 0 || got != 1) Fail("the measuring run \"" + what + "\" failed");
    return value;
}

double EmptyWindowPeak() {
    engine::Engine engine(Config(false, false));
    engine.CreateScene("empty");
    for (int i = 0; i < 600; ++i) engine.Frame();
    return StatusMb("VmHWM:");
}

double GameWindowPeak() {
    engine::Engine engine(Config(false, true));
    if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
    for (int i = 0; i < 600; ++i) engine.Frame();
    return StatusMb("VmHWM:");
}

void WindowPeakMemory(benchmark::State& state) {
    double emptyMb = 0.0, gameMb = 0.0;
    for (auto _ : state) {
        emptyMb = InFreshProcess("empty");
        gameMb = InFreshProcess("game");
    }
    state.counters["peak_mb"] = gameMb;
    state.counters["empty_peak_mb"] = emptyMb;
    if (emptyMb > 0) state.counters["x_empty"] = gameMb / emptyMb;
}
BENCHMARK(WindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvo::game::bench

int main(int argc, char** argv) {
    // The frame figure is for one core of software rendering; a caller may ask for others.
    ::setenv("LP_NUM_THREADS", "0", 0);
    zelvo::bench::EnsureDisplay(argc, argv, "bench_window_budget");
    zelvo::engine::Log::SetLevel("warn");
    if (const char* run = std::getenv("ZELVO_PEAK_RUN")) {
        using namespace zelvo::game::bench;
        const std::string what = run;
        if (what != "empty" && what != "game") Fail("unknown ZELVO_PEAK_RUN " + what);
        std::printf("%f\n", what == "empty" ? EmptyWindowPeak() : GameWindowPeak());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
