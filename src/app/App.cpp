#include "app/App.h"

#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/DemoMover.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/SceneChecks.h"

namespace zelvo::app {
using namespace zelvo::engine;

namespace {

int CheckAssets(Engine& engine) {
    int problems = 0;
    if (const LoadResult r = engine.LoadBuildList(); r.failed()) {
        std::cout << r.message() << "\n";
        ++problems;
    }
    for (const auto& entry : engine.buildList()) {
        // Built but not started, so the game's own checks see the scene data as authored.
        Scene scratch(entry.name, -1, entry.path);
        if (const LoadResult r = SceneLoader::BuildInto(scratch, entry.path); r.failed()) {
            std::cout << r.message() << "\n";
            ++problems;
            continue;
        }
        for (const auto& line : game::SceneChecks::Run(scratch)) {
            std::cout << entry.path << ": " << line << "\n";
            ++problems;
        }
    }
    for (const auto& file : SceneLoader::ListAssetFiles()) {
        if (const LoadResult r = SceneLoader::Check(file); r.failed()) {
            std::cout << r.message() << "\n";
            ++problems;
        }
    }
    if (problems == 0) {
        std::cout << "check-assets: all scenes and prefabs load\n";
        return 0;
    }
    std::cout << "check-assets: " << problems << " problem(s)\n";
    return 2;
}

}  // namespace

int Main(int argc, char** argv) {
    CLI::App cli{"Zelvo Ball: steer a rolling ball along suspended obstacle courses."};
    bool headless = false, checkAssets = false, dumpScene = false, offline = false, fps = false;
    int frames = -1;
    double seconds = -1.0;
    std::string sceneName, logLevel = "info", window = "540x960";
    std::uint64_t seed = 0;
    cli.add_flag("--headless", headless, "run without window, GL or audio device");
    cli.add_option("--frames", frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", seconds, "stop after S seconds")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", sceneName, "start with this scene instead of build index 0");
    cli.add_flag("--check-assets", checkAssets, "load every scene and prefab, report problems");
    cli.add_flag("--dump-scene", dumpScene, "print the loaded scene as JSON at exit");
    cli.add_option("--log-level", logLevel, "trace, debug, info, warn, error, critical, off");
    cli.add_option("--seed", seed, "seed of the random numbers");
    cli.add_flag("--offline", offline, "report no internet reachability");
    cli.add_option("--window", window, "window size WxH")->check([](const std::string& v) {
        int w = 0, h = 0;
        return std::sscanf(v.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0
                   ? std::string()
                   : std::string("expected WxH, e.g. 540x960");
    });
    cli.add_flag("--fps", fps, "show the frame-rate counter");
    bool bot = false, botForward = false;
    cli.add_flag("--bot", bot,
                 "autopilot: steer along each course's waypoints, course after course");
    cli.add_flag("--bot-forward", botForward,
                 "autopilot that only swipes straight up and never steers");
    std::string botSkill;
    cli.add_option("--bot-skill", botSkill,
                   "skilled (default: steers like a machine) or casual (strokes like a "
                   "person's thumb, drawn from --seed); implies --bot")
        ->check(CLI::IsMember({"skilled", "casual"}));
    std::string prefsPath, screenshot, script, configPath, assetsDir;
    cli.add_option("--assets", assetsDir, "assets folder (default: the source tree's assets/)")
        ->check(CLI::ExistingDirectory);
    double screenshotAt = -1.0;
    bool dumpPrefs = false;
    std::vector<std::string> setPrefs;
    cli.add_option("--prefs", prefsPath, "preference store file (\":memory:\" for none)");
    cli.add_flag("--dump-prefs", dumpPrefs, "print every stored key as JSON at exit");
    cli.add_option("--set-pref", setPrefs,
                   "KEY=int:5, KEY=float:0.5 or KEY=string:text, "
                   "written before the first frame (repeatable)");
    cli.add_option("--screenshot", screenshot, "save the window's frame as PNG (with --at)");
    cli.add_option("--at", screenshotAt, "game time in seconds of the screenshot")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--script", script, "timed taps, swipes, holds and button presses")
        ->check(CLI::ExistingFile);
    cli.add_option("--config", configPath, "settings file (default assets/settings.toml)")
        ->check(CLI::ExistingFile);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "zelvo-ball: " << e.what() << " (see --help)\n";
        return 2;
    }
    if (!Log::SetLevel(logLevel)) {
        std::cerr << "zelvo-ball: unknown log level \"" << logLevel << "\"\n";
        return 2;
    }

    // Headless output carries no wall-clock stamps, so two runs print the same lines.
    if (headless || checkAssets) spdlog::set_pattern("[%l] %v");

    EngineConfig config;
    config.headless = headless || checkAssets;
    config.seed = seed;
    config.offline = offline;
    config.options["window"] = window;
    config.assetsDir = assetsDir;
    if (fps) config.options["fps"] = "1";
    if (!prefsPath.empty()) config.options["prefs"] = prefsPath;
    if (checkAssets) config.options["prefs"] = ":memory:";
    if (!screenshot.empty()) {
        config.options["screenshot"] = screenshot;
        config.options["screenshot_at"] = std::to_string(screenshotAt < 0 ? 0.0 : screenshotAt);
    }
    if (!script.empty()) config.options["script"] = script;
    if (!botSkill.empty()) bot = true;
    if (bot && botForward) {
        std::cerr << "zelvo-ball: --bot and --bot-forward exclude each other\n";
        return 2;
    }
    if (bot) config.options["bot"] = botSkill == "casual" ? "casual" : "1";
    if (botForward) config.options["bot"] = "forward";
    if (!configPath.empty()) config.options["config"] = configPath;

    // Bad --set-pref values are refused before anything runs.
    std::vector<std::pair<std::string, PrefValue>> prefWrites;
    for (const auto& arg : setPrefs) {
        std::string key, error;
        PrefValue value;
        if (!PrefsStore::ParseSetPref(arg, key, value, error)) {
            std::cerr << "zelvo-ball: " << error << "\n";
            return 2;
        }
        prefWrites.emplace_back(key, value);
    }

    Engine engine(config);

    if (checkAssets) return CheckAssets(engine);

    PrefsModule* prefs = engine.GetModule<PrefsModule>();
    if (prefs && prefs->openStatus() == PrefsOpenStatus::Locked) {
        std::cerr << "zelvo-ball: " << prefs->openMessage() << "\n";
        return 3;
    }
    if (prefs) {
        for (auto& [key, value] : prefWrites) prefs->store().Set(key, value);
    }

    if (const LoadResult r = engine.LoadBuildList(); r.failed()) {
        std::cerr << "zelvo-ball: " << r.message() << "\n";
        return 2;
    }
    if (engine.buildList().empty()) {
        std::cerr << "zelvo-ball: the build list has no scenes\n";
        return 2;
    }
    const std::string start = sceneName.empty() ? engine.buildList().front().name : sceneName;
    if (const LoadResult r = engine.LoadSceneNow(start); r.failed()) {
        std::cerr << "zelvo-ball: " << r.message() << "\n";
        return 2;
    }

    if (config.headless) {
        const double fixedFrame = config.frameSeconds;
        std::int64_t limit = frames >= 0    ? frames
                             : seconds >= 0 ? static_cast<std::int64_t>(seconds / fixedFrame + 0.5)
                                            : static_cast<std::int64_t>(10.0 / fixedFrame);
        for (std::int64_t i = 0; i < limit && !engine.quitRequested(); ++i) engine.Frame();
    } else {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        const auto begin = last;
        std::int64_t count = 0;
        while (!engine.quitRequested()) {
            const auto now = Clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (count == 0 || dt <= 0.0f) dt = config.frameSeconds;
            engine.Frame(std::min(dt, 0.25f));
            ++count;
            if (frames >= 0 && count >= frames) break;
            if (seconds >= 0 &&
                std::chrono::duration<double>(Clock::now() - begin).count() >= seconds)
                break;
        }
    }
    if (dumpScene && engine.activeScene())
        std::cout << SceneLoader::DumpScene(*engine.activeScene()) << "\n";
    if (dumpPrefs && prefs) std::cout << prefs->store().DumpJson() << "\n";
    return 0;
}

}  // namespace zelvo::app
