#pragma once
// The program's command line as typed values, checked before anything runs: every value
// that cannot be used (a duration that is not finite, a seed outside 64 bits, a size with
// trailing junk) stops the program with exit code 2 and a one-line reason.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace zelvo::app {

enum class BotKind { None, Steer, Casual, Forward };

struct Options {
    bool headless = false;
    bool checkAssets = false;
    bool dumpScene = false;
    bool dumpPrefs = false;
    bool offline = false;
    std::string setTime;  // a fixed device clock, round-trip form "O"
    bool fps = false;
    int msaa = -1;  // anti-aliasing samples; -1: the renderer's default
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string sceneName;  // empty: build index 0
    std::string logLevel = "info";
    int windowWidth = 540;
    int windowHeight = 960;
    std::uint64_t seed = 0;
    BotKind bot = BotKind::None;
    std::string prefsPath;  // empty: the module's default
    std::string screenshot;
    double screenshotAt = 0.0;
    std::string script;
    std::string configPath;    // empty: assets/settings.toml
    std::string analyticsLog;  // empty: the data folder (windowed) or none (headless)
    std::string assetsDir;     // empty: the source tree's assets/
    std::vector<std::string> setPrefs;

    // The engine's configuration for these options (module option keys in one place).
    engine::EngineConfig ToEngineConfig() const;
};

// Longest run the program accepts; beyond it a duration is not meaningful (and its frame
// count would not fit the counter).
inline constexpr double kMaxSeconds = 1.0e7;

// Parses the command line into `out`. Returns the exit code when the program must stop now
// (0 after --help, 2 with the reason printed on standard error), nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

// The checks of single values, shared with the tests. Each returns "" or the reason.
std::string ParseDuration(const std::string& text, double& seconds);
std::string ParseSeed(const std::string& text, std::uint64_t& seed);
std::string ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace zelvo::app
