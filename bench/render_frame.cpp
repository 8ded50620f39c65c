// Frame cost of a course-sized scene at 540x960 under Mesa's software renderer: 300 meshes,
// 200 UI widgets and 3 particle systems, against a baseline frame that only clears and
// presents. Reports frames per second, the 3D and UI shares and the ratio to the baseline.
// Needs a display; without DISPLAY it runs itself again under xvfb-run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DisplayReexec.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowProjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace zelvo::engine;

namespace {

// Each benchmark opens its own windowed engine, fills one scene and hands it to RunFrames, which
// warms the engine up, then times Frame() itself and averages the renderer's own scene and UI
// times. BM_PresentOnly leaves its mean in g_baselineMs and BM_CourseFrame divides by it, so the
// baseline has to run first. All scene building happens before the timed loop and goes mostly
// through Object, Mesh and Effect.
double g_baselineMs = 0.0;

std::unique_ptr<Engine> OpenEngine() {
    EngineConfig config;
    config.headless = false;
    config.options["window"] = "540x960";
    config.options["vsync"] = "0";
    auto engine = std::make_unique<Engine>(config);
    engine->CreateScene("Bench");
    return engine;
}

GameObject* Object(Scene* scene, const std::string& name, const Vec3& position,
                   const Vec3& euler = Vec3(0.0f), Transform* parent = nullptr) {
    GameObject* go = scene->CreateObject(name, parent);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go;
}

// The description serves as both the object's name and the mesh specification. The returned
// pointer lets a caller set further fields, as the coins do with emission.
MeshRenderer* Mesh(Scene* scene, const std::string& description, const Vec3& position,
                   const Color& color, const std::string& texture = "",
                   const Vec3& euler = Vec3(0.0f)) {
    GameObject* go = Object(scene, description, position, euler);
    // Inactive while the component is added and filled in, so the renderer first becomes active
    // with its mesh, colour and texture already in place.
    go->SetActive(false);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = description;
    mr->color = color;
    mr->texture = texture;
    go->SetActive(true);
    return mr;
}

// Runs setup at once, while the object is still inactive, so the system starts with its final
// rate, shape and lifetime instead of the defaults.
ParticleSystem* Effect(Scene* scene, const Vec3& position,
                       const std::function<void(ParticleSystem&)>& setup) {
    GameObject* go = Object(scene, "Effect", position);
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    setup(*ps);
    go->SetActive(true);
    return ps;
}

void AddCamera(Scene* scene, bool sky) {
    GameObject* cam = Object(scene, "Main Camera", {0, 3.4f, -5}, {16, 0, 0});
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<Camera>();
    // The last track piece is centred at z = 59 * 6 = 354, about 359 from the camera at z = -5, so
    // a far plane of 400 keeps the whole course in range.
    c->farClipPlane = 400.0f;
    // Only the baseline asks for a plain colour clear; the course keeps the camera's default, so
    // the ratio between the two also contains that difference.
    if (!sky) c->clearFlags = CameraClearFlags::SolidColor;
}

// 300 meshes along a course: 60 x (track, two rails, coin), 20 x (pipe, ramp), 10 x (ball, ring).
void BuildCourse(Scene* scene) {
    Object(scene, "Sun", {0, 0, 0}, {45, 30, 0})->AddComponent<Light>();
    for (int i = 0; i < 60; ++i) {
        // The step equals the 6-unit length of a track piece, so pieces meet end to end. Sideways
        // they follow a sine within 3 units of the centre, moving at most about 0.74 from one
        // piece to the next.
        const float z = 6.0f * i;
        const float x = 3.0f * std::sin(i * 0.25f);
        Mesh(scene, "roundedbox:x=4,y=0.5,z=6,radius=0.15", {x, -0.25f, z}, {0.95f, 0.93f, 0.9f, 1},
             "grid:cells=4,a=#ffffff,b=#c9c3b8");
        // Rails sit 2.1 from the track's centre: half its width of 4 plus half their own 0.2, so
        // they touch its edges. The left and right rails share one description.
        Mesh(scene, "roundedbox:x=0.2,y=0.5,z=6,radius=0.08", {x - 2.1f, 0.25f, z},
             {1, 0.45f, 0.35f, 1});
        Mesh(scene, "roundedbox:x=0.2,y=0.5,z=6,radius=0.08", {x + 2.1f, 0.25f, z},
             {1, 0.45f, 0.35f, 1});
        MeshRenderer* coin = Mesh(scene, "cylinder:radius=0.3,height=0.08", {x, 0.6f, z},
                                  {1, 0.82f, 0.25f, 1}, "", {90, 0, 0});
        coin->emission = {0.3f, 0.2f, 0.0f, 1};
    }
    // Pipes and ramps stand at x = -12 and 12, outside the winding course, whose rails reach no
    // further than 3 + 2.1 + 0.1 = 5.2.
    for (int i = 0; i < 20; ++i) {
        Mesh(scene, "tube:radius=1.8,thickness=0.25,length=8", {-12.0f, 2.0f, 18.0f * i},
             {0.78f, 0.64f, 1, 1}, "stripes:count=12,angle=90,a=#ffffff,b=#e8dcff");
        Mesh(scene, "ramp:x=4,y=1.2,z=5", {12.0f, 0.6f, 18.0f * i}, {1, 0.76f, 0.27f, 1},
             "stripes:count=6,a=#ffffff,b=#ffe3a3");
    }
    for (int i = 0; i < 10; ++i) {
        Mesh(scene, "sphere:radius=0.5", {-5.0f + i, 1.5f, 20.0f + 10 * i}, {0.4f, 0.8f, 1, 1});
        Mesh(scene, "torus:radius=1.6,tube=0.15", {0, 2.4f, 30.0f * i + 15}, {1, 0.3f, 0.55f, 1},
             "", {90, 0, 0});
    }
}

// Rate times lifetime gives the steady load: 120 * 0.8 = 96, 100 * 1.0 = 100 and 150 * 0.7 = 105,
// about 300 live particles. Frames drawn before one lifetime has passed carry fewer.
void BuildEffects(Scene* scene) {
    Effect(scene, {0, 0.5f, 0.5f}, [](ParticleSystem& p) {
        p.simulationSpace = ParticleSimulationSpace::World;
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 0.2f;
        p.rateOverTime = 120;
        p.startLifetime = 0.8f;
        p.startSpeed = 0.6f;
        p.startSize = 0.35f;
        p.blend = BlendMode::Additive;
        p.colorOverLifetime = {{0.4f, 0.8f, 1, 0.8f}, {0.6f, 0.4f, 1, 0}};
    });
    Effect(scene, {0, 1.0f, 8}, [](ParticleSystem& p) {
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 1.5f;
        p.rateOverTime = 100;
        p.startLifetime = 1.0f;
        p.startSpeed = 0.3f;
        p.startSize = 0.25f;
        p.texture = "spark";
        p.blend = BlendMode::Additive;
    });
    Effect(scene, {0, 1.5f, 12}, [](ParticleSystem& p) {
        p.shape = ParticleShape::Box;
        p.shapeBoxSize = {3, 0.3f, 4};
        p.rateOverTime = 150;
        p.startLifetime = 0.7f;
        p.startSpeed = 6;
        p.startSize = 0.06f;
        p.lengthScale = 0.08f;
        p.texture = "streak";
        p.blend = BlendMode::Additive;
    });
}

// 200 widgets: 120 images (panels, buttons, bars) and 80 labels.
void BuildUi(Scene* scene) {
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto rect = [&](Vec2 position, Vec2 size) {
        GameObject* g = scene->CreateObject("W", canvas->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return g;
    };
    for (int i = 0; i < 120; ++i) {
        // Ten columns by twelve rows; the integer division picks the row. For i = 37 the column is
        // 7 and the row 3, giving x = 250 and y = -670. Steps of 100 and 60 leave gaps around the
        // 90x50 images.
        const float x = -450.0f + (i % 10) * 100.0f, y = -850.0f + (i / 10) * 60.0f;
        auto* img = rect({x, y}, {90, 50})->AddComponent<Image>();
        img->color = {0.1f + 0.007f * i, 0.3f, 0.6f, 0.8f};
        // Every third image, 40 of the 120, takes the radial fill path; the others keep the
        // default type.
        if (i % 3 == 0) {
            img->type = Image::Type::Filled;
            img->fillMethod = Image::FillMethod::Radial360;
            img->SetFillAmount(0.7f);
        }
    }
    for (int i = 0; i < 80; ++i) {
        const float x = -400.0f + (i % 8) * 110.0f, y = 200.0f + (i / 8) * 60.0f;
        auto* t = rect({x, y}, {110, 50})->AddComponent<Text>();
        // Gives each label its own four-digit number, from 1000 to 3923, so the texts are not all
        // one repeated string.
        t->SetText(std::to_string(1000 + i * 37));
        t->fontSize = 36;
        t->color = {1, 1, 1, 1};
    }
}

// Returns the mean wall time of a frame in milliseconds and writes the mean scene and UI times to
// the two references, whose incoming values are discarded.
double RunFrames(Engine& engine, benchmark::State& state, double& sceneMs, double& uiMs) {
    Renderer* r = engine.GetModule<Renderer>();
    for (int i = 0; i < 10; ++i) engine.Frame();  // shaders, uploads, the sky bake
    // Profiling starts after the warm-up, so the sums below hold only frames that are also in the
    // timed total.
    r->SetProfiling(true);
    sceneMs = uiMs = 0.0;
    double totalMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // Read after the clock has stopped, so collecting the figures does not count towards
        // totalMs.
        sceneMs += r->stats().sceneMs;
        uiMs += r->stats().uiMs;
        ++frames;
    }
    sceneMs /= static_cast<double>(frames);
    uiMs /= static_cast<double>(frames);
    return totalMs / static_cast<double>(frames);
}

void BM_PresentOnly(benchmark::State& state) {
    auto engine = OpenEngine();
    AddCamera(engine->activeScene(), false);
    double sceneMs = 0, uiMs = 0;
    // The library may call this function several times with growing iteration counts to reach the
    // minimum time. Each call overwrites the baseline, so the last one stands.
    g_baselineMs = RunFrames(*engine, state, sceneMs, uiMs);
    state.counters["frame_ms"] = g_baselineMs;
    state.counters["fps"] = 1000.0 / g_baselineMs;
}

void BM_CourseFrame(benchmark::State& state) {
    auto engine = OpenEngine();
    Scene* scene = engine->activeScene();
    AddCamera(scene, true);
    BuildCourse(scene);
    BuildEffects(scene);
    BuildUi(scene);
    double sceneMs = 0, uiMs = 0;
    const double frameMs = RunFrames(*engine, state, sceneMs, uiMs);
    // These counts describe the last frame drawn, while the millisecond counters are means over
    // the loop. The reference points into the renderer, so it must not outlive the engine.
    const Renderer::FrameStats& s = engine->GetModule<Renderer>()->stats();
    state.counters["fps"] = 1000.0 / frameMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["scene_ms"] = sceneMs;
    state.counters["ui_ms"] = uiMs;
    // What neither renderer timer covers: a 20 ms frame with 14 ms of scene and 4 ms of UI leaves
    // 2 ms.
    state.counters["rest_ms"] = frameMs - sceneMs - uiMs;  // game, layout, present
    state.counters["meshes_drawn"] = s.meshesDrawn;
    state.counters["triangles"] = s.trianglesDrawn;
    state.counters["particles"] = s.particlesDrawn;
    state.counters["draw_calls"] = s.drawCalls;
    // Left out when the baseline has not run, for example because a filter excluded it; this also
    // avoids dividing by zero.
    if (g_baselineMs > 0) state.counters["x_baseline"] = frameMs / g_baselineMs;
}

}  // namespace

// Registered before BM_CourseFrame because benchmarks run in registration order by default and the
// ratio needs this result.
BENCHMARK(BM_PresentOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CourseFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
    // Comes before Initialize, which removes the flags it recognises from argv; a re-run under
    // xvfb-run needs the full command line.
    zelvo::bench::EnsureDisplay(argc, argv, "bench_render_frame");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
