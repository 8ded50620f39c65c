#include "app/App.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>

#include "app/AssetCheck.h"
#include "app/ErrorScreen.h"
#include "app/NoticeBanner.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/scene/SceneLoader.h"

namespace zelvo::app {
using namespace zelvo::engine;

namespace {

int Fail(const std::string& reason) {
    std::cerr << "zelvo-ball: " << LoadResult::Printable(reason) << "\n";
    return 2;
}

// Log lines go to standard error, so the data of --dump-scene and --dump-prefs on standard
// output can be piped into a JSON reader.
void ConfigureLog(const Options& o) {
    auto logger = spdlog::get("zelvo-ball");
    if (!logger) logger = spdlog::stderr_color_mt("zelvo-ball");
    spdlog::set_default_logger(logger);
    // Headless output carries no wall-clock stamps, so two runs print the same lines.
    if (o.headless || o.checkAssets) spdlog::set_pattern("[%l] %v");
}

// Remembers the first scene load that failed while the game runs.
class LoadFailures {
public:
    explicit LoadFailures(Engine& engine) : engine_(engine) {
        id_ = engine.AddSceneLoadFailedListener([this](const BuildEntry&, const LoadResult& r) {
            if (!failure_) failure_ = r.message();
        });
    }
    ~LoadFailures() { engine_.RemoveSceneLoadFailedListener(id_); }
    LoadFailures(const LoadFailures&) = delete;
    LoadFailures& operator=(const LoadFailures&) = delete;
    std::optional<std::string> Take() { return std::exchange(failure_, std::nullopt); }

private:
    Engine& engine_;
    int id_ = 0;
    std::optional<std::string> failure_;
};

std::int64_t HeadlessFrames(const Options& o, double frameSeconds) {
    if (o.frames) return *o.frames;
    const double seconds = o.seconds.value_or(10.0);
    return static_cast<std::int64_t>(std::llround(seconds / frameSeconds));
}

// A headless run stops at the first scene that fails to load: a broken game never passes.
int RunHeadless(Engine& engine, const Options& o, LoadFailures& failures) {
    const std::int64_t limit = HeadlessFrames(o, engine.config().frameSeconds);
    for (std::int64_t i = 0; i < limit && !engine.quitRequested(); ++i) {
        engine.Frame();
        if (auto failure = failures.Take()) return Fail(*failure);
    }
    return 0;
}

// In the window a failed load shows the error screen; the player can go back to the start.
void RunWindow(Engine& engine, const Options& o, LoadFailures& failures) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto begin = last;
    std::int64_t count = 0;
    while (!engine.quitRequested()) {
        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (count == 0 || dt <= 0.0f) dt = engine.config().frameSeconds;
        engine.Frame(std::min(dt, 0.25f));
        ++count;
        if (auto failure = failures.Take()) ShowError(engine, *failure);
        if (o.frames && count >= *o.frames) break;
        if (o.seconds && std::chrono::duration<double>(Clock::now() - begin).count() >= *o.seconds)
            break;
    }
}

}  // namespace

void ShowError(Engine& engine, const std::string& message) {
    spdlog::error("{}", message);
    ErrorScreen::Show(engine, message);
}

int Main(int argc, char** argv) {
    Options o;
    if (const auto exit = ParseOptions(argc, argv, o)) return *exit;
    // Two component types under one name: scenes would silently get the wrong one.
    for (const auto& name : TypeRegistry::Get().duplicateNames())
        return Fail("component type \"" + name + "\" is registered twice");
    if (!Log::SetLevel(o.logLevel)) return Fail("unknown log level \"" + o.logLevel + "\"");
    ConfigureLog(o);

    // Bad --set-pref values are refused before anything runs.
    std::vector<std::pair<std::string, PrefValue>> prefWrites;
    for (const auto& arg : o.setPrefs) {
        std::string key, error;
        PrefValue value;
        if (!PrefsStore::ParseSetPref(arg, key, value, error)) return Fail(error);
        prefWrites.emplace_back(key, value);
    }

    Engine engine(o.ToEngineConfig());
    if (o.checkAssets) return CheckAssets(engine, o.configPath);

    // The settings are read now, not when a link is first pressed: an unreadable file stops
    // the program; a key that is unknown or of the wrong type is named and falls back.
    const SettingsSchema::Report settings = CheckSettings(engine, o.configPath);
    if (settings.read.failed()) return Fail(settings.read.message());
    for (const auto& line : settings.problems) spdlog::error("{}", line);

    PrefsModule* prefs = engine.GetModule<PrefsModule>();
    if (prefs && prefs->openStatus() == PrefsOpenStatus::Locked) {
        std::cerr << "zelvo-ball: " << prefs->openMessage() << "\n";
        return 3;
    }
    if (prefs) {
        for (auto& [key, value] : prefWrites) prefs->store().Set(key, value);
    }

    if (const LoadResult r = engine.LoadBuildList(); r.failed()) return Fail(r.message());
    if (engine.buildList().empty()) return Fail("the build list has no scenes");
    const std::string start = o.sceneName.empty() ? engine.buildList().front().name : o.sceneName;
    LoadFailures failures(engine);
    if (const LoadResult r = engine.LoadSceneNow(start); r.failed()) {
        if (engine.config().headless) return Fail(r.message());
        failures.Take();
        ShowError(engine, r.message());
    }

    // The store's word for the player (progress not read, or not saved for now).
    if (prefs && !prefs->pendingNotice().empty()) {
        if (!engine.config().headless) NoticeBanner::Show(engine, prefs->pendingNotice());
        spdlog::warn("notice: {}", prefs->pendingNotice());
        prefs->ClearNotice();
    }

    if (engine.config().headless) {
        if (const int code = RunHeadless(engine, o, failures); code != 0) return code;
    } else {
        RunWindow(engine, o, failures);
    }
    if (o.dumpScene && engine.activeScene())
        std::cout << SceneLoader::DumpScene(*engine.activeScene()) << "\n";
    if (o.dumpPrefs && prefs) std::cout << prefs->store().DumpJson() << "\n";
    return 0;
}

}  // namespace zelvo::app
