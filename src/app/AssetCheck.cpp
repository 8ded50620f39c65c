/*
 * Makes one pass over the assets: build list, settings, each listed scene, the other asset files,
 * then the animations. Failures go through one lambda that prints and counts them, and the pass
 * goes on afterwards, so a single run shows problems from all stages. The count alone decides the
 * exit code. Settings are checked by a separate function that prints nothing and returns its
 * findings as a report.
 */
#include "app/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/CourseChecks.h"
#include "game/level/SceneChecks.h"

namespace zelvo::app {
using namespace zelvo::engine;

namespace {
// Returns paths relative to the assets folder, with forward slashes, because the readers join them
// to that folder again. A missing anim folder gives an empty list and is no problem.
std::vector<std::string> AnimationFiles(const Engine& engine) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path root = engine.assetsDir();
    std::error_code ec;
    if (!fs::is_directory(root / "anim", ec)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root / "anim", ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(fs::relative(entry.path(), root).generic_string());
    }
    // Directory iteration has no defined order; sorting keeps the output the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

SettingsSchema::Report CheckSettings(const Engine& engine, const std::string& configPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string path = configPath.empty() ? engine.AssetPath("settings.toml") : configPath;
    if (configPath.empty() && !fs::exists(path, ec)) return {};
    const std::string schema = engine.AssetPath("settings.schema.toml");
    // With a schema present, its check covers the reading too, so the plain load below is not
    // needed.
    if (fs::exists(schema, ec)) return SettingsSchema::Check(path, schema);
    // Without a schema only the reading can be checked.
    SettingsSchema::Report report;
    if (const std::string err = Settings::Load(path); !err.empty())
        report.read = LoadResult::Fail(err);
    return report;
}

int CheckAssets(Engine& engine, const std::string& configPath) {
    int problems = 0;
    auto report = [&](const std::string& line) {
        std::cout << LoadResult::Printable(line) << "\n";
        ++problems;
    };
    // A failed build list is counted but does not end the pass; the scene loop then uses whatever
    // entries the engine holds.
    if (const LoadResult r = engine.LoadBuildList(); r.failed()) report(r.message());
    const SettingsSchema::Report settings = CheckSettings(engine, configPath);
    if (settings.read.failed()) report(settings.read.message());
    for (const auto& line : settings.problems) report(line);
    for (const auto& entry : engine.buildList()) {
        // Built but not started, so the game's own checks see the scene data as authored.
        Scene scratch(entry.name, -1, entry.path);
        // A scene that failed to build is skipped, since the checks below would look at a
        // half-built scene.
        if (const LoadResult r = SceneLoader::BuildInto(scratch, entry.path); r.failed()) {
            report(r.message());
            continue;
        }
        for (const auto& line : game::SceneChecks::Run(scratch)) report(entry.path + ": " + line);
        for (const auto& line : game::CourseChecks::Run(scratch)) report(entry.path + ": " + line);
    }
    for (const auto& file : SceneLoader::ListAssetFiles()) {
        if (const LoadResult r = SceneLoader::Check(file); r.failed()) report(r.message());
    }
    for (const auto& file : AnimationFiles(engine)) {
        // The try block sits inside the loop so that one bad file costs one problem and the next
        // file is still read. The loaded objects are dropped; only a thrown error matters.
        try {
            // A controller lists states; anything else under anim/ is a clip.
            const Json j = detail::ReadAssetJson(file);
            if (j.is_object() && j.contains("states")) {
                (void)AnimatorController::Load(file);
            } else {
                (void)AnimationClip::Load(file);
            }
        } catch (const AssetError& e) {
            report(e.message());
        }
    }
    if (problems == 0) {
        std::cout << "check-assets: all scenes, prefabs, animations and settings load\n";
        return 0;
    }
    std::cout << "check-assets: " << problems << " problem(s)\n";
    return 2;
}

}  // namespace zelvo::app
