// How the game grows with its content, on copies of the gameplay scene generated into a
// temporary assets folder (the shipped assets are linked, only the changed files are new):
//   - the shipped scene (twelve courses), the baseline;
//   - "long": the longest course (course 12) replaced by one five times its size: its track,
//     elements, pickups and checkpoints five times over, the copies laid side by side away
//     from the first one, which the ball plays;
//   - "long, awake": the long one with the dormancy off (the "dormancy" option "0"), so that
//     far elements keep working: what the far copies cost before they slept;
//   - "long, near copy": course 12 with only the first copy beside it (about 400 m off, in
//     sight, so it keeps running): set beside "long", what the three sleeping copies add;
//   - "long track": the same with only the track (the static pieces) copied;
//   - "sixty": sixty courses (the shipped ones over and over), one active at a time.
// For each: the scene's objects, its load time (fastest of a few) and, with the bot playing
// course 12 (or its long form), the headless frame, the physics layer's own work per step
// against Bullet's step, and the colliders in the physics world beside those a step looks at
// (checked: the ones written, moved or with work left). Figures are ratios to the shipped scene in
// the same run, never asserted: load should grow at most like the objects (x_load <= x_objects),
// and the frame should not grow with objects far from the ball (x_frame near 1).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OptionKeys.h"
#include "engine/core/PoseInterpolation.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bot/BotModule.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::bench {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kScene = "zelvo_ball";
constexpr int kLongCourse = 11;  // course 12, the longest
constexpr int kCopies = 5;
constexpr int kManyCourses = 60;

void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_scale: %s\n", what.c_str());
    std::exit(2);
}

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

void WriteJson(const fs::path& path, const Json& j) {
    fs::remove(path);  // a link to the shipped file
    std::ofstream out(path);
    out << j.dump(1) << "\n";
    if (!out) Fail("cannot write " + path.string());
}

// A temporary assets folder: links to the shipped assets, with real folders for scenes/ and
// courses/ so that files in them can be replaced. Removed when the program ends.
class AssetsCopy {
public:
    explicit AssetsCopy(const std::string& tag) {
        std::string pattern = (fs::temp_directory_path() / ("zelvo-scale-" + tag + "-XXXXXX"));
        if (!::mkdtemp(pattern.data())) Fail("cannot make a temporary folder");
        dir_ = pattern;
        for (const fs::directory_entry& e : fs::directory_iterator(ZELVO_ASSETS_DIR)) {
            const fs::path name = e.path().filename();
            if (name == "scenes" || name == "courses") {
                fs::create_directory(dir_ / name);
                for (const fs::directory_entry& f : fs::directory_iterator(e.path()))
                    fs::create_symlink(f.path(), dir_ / name / f.path().filename());
            } else {
                fs::create_symlink(e.path(), dir_ / name);
            }
        }
    }
    ~AssetsCopy() {
        std::error_code ec;
        fs::remove_all(dir_, ec);  // removes the links, not what they point at
    }
    AssetsCopy(const AssetsCopy&) = delete;
    AssetsCopy& operator=(const AssetsCopy&) = delete;
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

Json& ObjectNamed(Json& list, const std::string& name) {
    for (Json& o : list) {
        if (o.value("name", "") == name) return o;
    }
    Fail("no object \"" + name + "\"");
    std::abort();
}

// Course 12 five times over: the first copy is the course as shipped (its waypoints, finish
// and boundaries stay); the others are its track, elements, pickups and checkpoints, each
// moved aside by the course's width and a margin, so they are far from the ball.
Json LongCourse(bool trackOnly, int copies = kCopies) {
    Json doc = ReadJson(fs::path(ZELVO_ASSETS_DIR) / "courses/course_12.json");
    Json& children = doc["root"]["children"];
    float minX = 1e9f, maxX = -1e9f;
    for (const Json& w : ObjectNamed(children, "Waypoints")["children"]) {
        minX = std::min(minX, w["position"][0].get<float>());
        maxX = std::max(maxX, w["position"][0].get<float>());
    }
    const float step = maxX - minX + 300.0f;
    Json legs = Json::array();
    for (int k = 1; k < copies; ++k) {
        Json leg = {{"name", "Leg" + std::to_string(k)},
                    {"position", {step * static_cast<float>(k), 0.0f, 0.0f}},
                    {"children", Json::array()}};
        for (const char* part : {"Track", "Elements", "Pickups", "Checkpoints"}) {
            if (!trackOnly || std::string(part) == "Track")
                leg["children"].push_back(ObjectNamed(children, part));
        }
        legs.push_back(std::move(leg));
    }
    for (Json& leg : legs) children.push_back(std::move(leg));
    return doc;
}

// The gameplay scene with sixty courses (the shipped ones repeated), or with course 12
// replaced by its long form.
Json Scene(bool sixty) {
    Json doc = ReadJson(fs::path(ZELVO_ASSETS_DIR) / "scenes/zelvo_ball.json");
    Json& objects = doc["objects"];
    Json& courses = ObjectNamed(objects, "Courses")["children"];
    if (!sixty) {
        courses[kLongCourse]["prefab"] = "courses/course_long.json";
        return doc;
    }
    const Json shipped = courses;
    Json levels = Json::array();
    courses = Json::array();
    for (int i = 0; i < kManyCourses; ++i) {
        Json c = shipped[static_cast<std::size_t>(i) % shipped.size()];
        char name[24];
        std::snprintf(name, sizeof(name), "Course%02d", i + 1);
        c["name"] = name;
        courses.push_back(std::move(c));
        levels.push_back(std::string("/Courses/") + name);
    }
    bool found = false;
    for (Json& o : objects) {
        if (o.contains("set") && o["set"].contains(".") && o["set"]["."].contains("LevelManager")) {
            o["set"]["."]["LevelManager"]["_Levels"] = levels;
            found = true;
        }
    }
    if (!found) Fail("no LevelManager with a course list in the scene");
    return doc;
}

engine::EngineConfig Config(const fs::path& assets, bool bot, bool awake = false) {
    engine::EngineConfig config;
    if (awake) config.options[engine::option::kDormancy] = "0";
    config.headless = true;
    config.assetsDir = assets.string();
    config.options["prefs"] = ":memory:";
    if (bot) config.options["bot"] = "1";
    return config;
}

int CountObjects(const engine::Transform* t) {
    int n = 1;
    for (const engine::Transform* child : t->children()) n += CountObjects(child);
    return n;
}

struct Figures {
    int objects = 0;
    double loadMs = 0.0;
    double frameUs = 0.0;
    double layerUs = 0.0;
    double bulletUs = 0.0;
    int colliders = 0;     // in the physics world
    double checked = 0.0;  // colliders a step looked at, on average over the frames
    int asleep = 0;        // far elements asleep at the end
    int members = 0;       // elements that may sleep
    int tracked = 0;       // transforms pose interpolation tracks, at the end
    int resting = 0;       // of which resting (unmoved bodies: no work per step)
    int awake = 0;         // objects awake in the physics world, at the end
    int missed = 0;        // awake objects the step's passes would miss (must be 0)
};

Figures Measure(const fs::path& assets, bool awake = false) {
    Figures f;
    {
        engine::Engine engine(Config(assets, false));
        f.loadMs = 1e30;
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
            f.loadMs = std::min(f.loadMs, std::chrono::duration<double, std::milli>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
            engine.Frame();  // the old scene goes at the end of a frame
        }
        f.objects = 0;
        for (const engine::Transform* root : engine.activeScene()->roots())
            f.objects += CountObjects(root);
    }
    engine::Engine engine(Config(assets, true, awake));
    engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, kLongCourse);
    if (const auto r = engine.LoadSceneNow(kScene); r.failed()) Fail(r.message());
    for (int i = 0; i < 120; ++i) engine.Frame();
    auto* physics = engine.GetModule<engine::PhysicsWorld>();
    auto* bot = engine.GetModule<BotModule>();
    if (!physics || !bot) Fail("no physics or bot module");
    physics->SetTiming(true);
    constexpr int kFrames = 1800;
    const double botBefore = bot->secondsSpent();
    double seconds = 0.0;
    long checked = 0;
    for (int i = 0; i < kFrames; ++i) {
        if (engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0) != kLongCourse)
            engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, kLongCourse);
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        checked += physics->collidersChecked();
    }
    f.colliders = physics->colliderCount();
    f.awake = physics->awakeObjectCount();
    f.missed = physics->awakeOutsideLists();
    f.checked = static_cast<double>(checked) / kFrames;
    // The bot's own work is left out: it is not the game's.
    f.frameUs = (seconds - (bot->secondsSpent() - botBefore)) / kFrames * 1e6;
    f.asleep = engine.dormancy().sleeping();
    f.members = engine.dormancy().members();
    if (const auto* pi = engine.GetModule<engine::PoseInterpolation>()) {
        f.tracked = pi->trackedCount();
        f.resting = pi->restingCount();
    }
    const engine::PhysicsWorld::StepTiming t = physics->timing();
    const double steps = std::max(1, t.steps);
    f.layerUs = t.layerSeconds / steps * 1e6;
    f.bulletUs = t.bulletSeconds / steps * 1e6;
    return f;
}

void Report(benchmark::State& state, const Figures& base, const Figures& f) {
    state.counters["objects"] = f.objects;
    state.counters["load_ms"] = f.loadMs;
    state.counters["frame_us"] = f.frameUs;
    state.counters["layer_us"] = f.layerUs;
    state.counters["bullet_us"] = f.bulletUs;
    state.counters["colliders"] = f.colliders;
    state.counters["checked"] = f.checked;
    state.counters["asleep"] = f.asleep;
    state.counters["may_sleep"] = f.members;
    state.counters["tracked"] = f.tracked;
    state.counters["resting"] = f.resting;
    state.counters["awake"] = f.awake;
    if (f.missed != 0) state.counters["MISSED_AWAKE"] = f.missed;
    state.counters["x_objects"] = static_cast<double>(f.objects) / base.objects;
    state.counters["x_load"] = f.loadMs / base.loadMs;
    state.counters["x_frame"] = f.frameUs / base.frameUs;
    state.counters["x_layer"] = f.layerUs / base.layerUs;
    if (f.bulletUs > 0) state.counters["layer_x_bullet"] = f.layerUs / f.bulletUs;
}

const Figures& Shipped() {
    static const Figures figures = [] {
        const AssetsCopy assets("shipped");
        return Measure(assets.dir());
    }();
    return figures;
}

void ShippedScene(benchmark::State& state) {
    Figures f;
    for (auto _ : state) f = Shipped();
    Report(state, f, f);
}
BENCHMARK(ShippedScene)->Iterations(1)->Unit(benchmark::kMillisecond);

void LongCourse(benchmark::State& state, bool trackOnly, bool awake = false, int copies = kCopies) {
    Figures f;
    for (auto _ : state) {
        const AssetsCopy assets("long");
        WriteJson(assets.dir() / "courses/course_long.json", LongCourse(trackOnly, copies));
        WriteJson(assets.dir() / "scenes/zelvo_ball.json", Scene(false));
        f = Measure(assets.dir(), awake);
    }
    Report(state, Shipped(), f);
}
void LongCourseScene(benchmark::State& state) { LongCourse(state, false); }
void LongCourseAwakeScene(benchmark::State& state) { LongCourse(state, false, true); }
void LongNearCopyScene(benchmark::State& state) { LongCourse(state, false, false, 2); }
void LongTrackScene(benchmark::State& state) { LongCourse(state, true); }
BENCHMARK(LongCourseScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LongCourseAwakeScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LongNearCopyScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LongTrackScene)->Iterations(1)->Unit(benchmark::kMillisecond);

void SixtyCourseScene(benchmark::State& state) {
    Figures f;
    for (auto _ : state) {
        const AssetsCopy assets("sixty");
        WriteJson(assets.dir() / "scenes/zelvo_ball.json", Scene(true));
        f = Measure(assets.dir());
    }
    Report(state, Shipped(), f);
}
BENCHMARK(SixtyCourseScene)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvo::game::bench

int main(int argc, char** argv) {
    zelvo::engine::Log::SetLevel("warn");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
