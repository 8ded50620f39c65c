/*
 * Turns the command line into an Options value, then that value into the engine's configuration.
 * Values that need a range or format check arrive as text and are read twice: once by a validator
 * while CLI11 parses, so a bad one ends in the one-line error, and again afterwards to fill the
 * typed fields. ParseOptions must therefore succeed before those fields mean anything.
 * ToEngineConfig then passes module settings on as string options, mostly leaving out those that
 * were not given.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>

#include "engine/core/OptionKeys.h"
#include "engine/device/DateTime.h"
#include "engine/display/Screen.h"

namespace zelvo::app {
namespace {

// True only if the whole text is digits that fit 64 bits. The number stops at the first other
// character, so "12x" leaves ptr before the x and is refused, though value already holds 12: use
// value only after a true result.
bool WholeNumber(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// CLI11 validators built from the shared checks: the reason reaches the one-line message.
template <class T, class Parse>
CLI::Validator Checked(Parse parse, const char* name) {
    // CLI11 takes an empty string as acceptance and any other as the error text. The parsed value
    // is dropped and v stays as typed, so ParseOptions can parse the same text again.
    return CLI::Validator(
        [parse](std::string& v) {
            T value{};
            return parse(v, value);
        },
        "", name);
}

}  // namespace

// Writes seconds only on success, so a caller's default survives a refusal. Exponents are
// accepted: "1e3" gives 1000, while "2.5s" stops at the s and is refused.
std::string ParseDuration(const std::string& text, double& seconds) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end)
        return "expected a number of seconds, got \"" + text + "\"";
    // from_chars also reads "inf" and "nan". NaN makes both range comparisons false, so only the
    // isfinite test catches it.
    if (!std::isfinite(v) || v < 0.0 || v > kMaxSeconds)
        return "expected seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
               ", got \"" + text + "\"";
    seconds = v;
    return "";
}

std::string ParseSeed(const std::string& text, std::uint64_t& seed) {
    if (!WholeNumber(text, seed))
        return "expected a whole number from 0 to 18446744073709551615, got \"" + text + "\"";
    return "";
}

// Parses into locals first, so a refused size leaves width and height untouched. Only the upper
// limit is tested here; the rest is up to Screen::ParseSize.
std::string ParseWindowSize(const std::string& text, int& width, int& height) {
    constexpr int kMaxSide = 16384;
    int w = 0, h = 0;
    if (!engine::Screen::ParseSize(text, w, h) || w > kMaxSide || h > kMaxSide)
        return "expected WxH such as 540x960 (each side 1 to 16384), got \"" + text + "\"";
    width = w;
    height = h;
    return "";
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Zelvo Ball: steer a rolling ball along suspended obstacle courses."};
    std::string frames, seconds, seed, window, at, msaa;
    bool bot = false, botForward = false;
    cli.add_flag("--headless", o.headless, "run without window, GL or audio device");
    cli.add_option("--frames", frames, "stop after N frames")
        ->check(Checked<std::uint64_t>(
            [](const std::string& v, std::uint64_t& n) {
                // The count ends up in a signed 64-bit field, so 9223372036854775808 must be
                // refused although it fits n. Zero passes: a headless run then steps no frame,
                // while the window loop steps one before it compares.
                return WholeNumber(v, n) && n <= static_cast<std::uint64_t>(INT64_MAX)
                           ? std::string()
                           : "expected a whole number of frames, got \"" + v + "\"";
            },
            "FRAMES"));
    cli.add_option("--seconds", seconds, "stop after S seconds")
        ->check(Checked<double>(ParseDuration, "SECONDS"));
    cli.add_option("--scene", o.sceneName, "start with this scene instead of build index 0");
    cli.add_flag("--check-assets", o.checkAssets, "load every asset file, report problems");
    cli.add_flag("--dump-scene", o.dumpScene, "print the loaded scene as JSON at exit");
    // Any text passes here; Main refuses an unknown level once parsing is done.
    cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error, critical, off");
    cli.add_option("--seed", seed, "seed of the random numbers")
        ->check(Checked<std::uint64_t>(ParseSeed, "SEED"));
    cli.add_flag("--offline", o.offline, "report no internet reachability");
    cli.add_option("--set-time", o.setTime,
                   "the device clock reads this local time for the whole run, in the "
                   "round-trip form, e.g. 2026-12-24T10:00:00.0000000+01:00")
        ->check(CLI::Validator(
            [](std::string& v) {
                // The parsed time serves only as a check; the text itself is stored and handed to
                // the engine.
                engine::DateTime t;
                return engine::DateTime::TryParseRoundTrip(v, t)
                           ? std::string()
                           : "expected a time like 2026-12-24T10:00:00.0000000+01:00, got \"" + v +
                                 "\"";
            },
            "TIME"));
    cli.add_option("--window", window, "window size WxH")
        ->check(CLI::Validator(
            [](std::string& v) {
                int w = 0, h = 0;
                return ParseWindowSize(v, w, h);
            },
            "", "WxH"));
    cli.add_flag("--fps", o.fps, "show the frame-rate counter");
    // Cheap on a phone's GPU, but every sample is the CPU's work on a software renderer.
    cli.add_option("--msaa", msaa,
                   "anti-aliasing samples, 0 for none (default 4; none on a software renderer)")
        ->check(Checked<std::uint64_t>(
            [](const std::string& v, std::uint64_t& n) {
                return WholeNumber(v, n) && n <= 64
                           ? std::string()
                           : "expected a sample count from 0 to 64, got \"" + v + "\"";
            },
            "SAMPLES"));
    cli.add_flag("--bot", bot,
                 "autopilot: steer along each course's waypoints, course after course");
    cli.add_flag("--bot-forward", botForward,
                 "autopilot that only swipes straight up and never steers");
    std::string botSkill;
    cli.add_option("--bot-skill", botSkill,
                   "skilled (default: steers like a machine) or casual (strokes like a "
                   "person's thumb, drawn from --seed); implies --bot")
        ->check(CLI::IsMember({"skilled", "casual"}));
    cli.add_option("--assets", o.assetsDir, "assets folder (default: the source tree's assets/)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--prefs", o.prefsPath, "preference store file (\":memory:\" for none)");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "print every stored key as JSON at exit");
    // Entries are only collected here. Main parses them all before it creates the engine, so one
    // bad entry means none is written.
    cli.add_option("--set-pref", o.setPrefs,
                   "KEY=int:5, KEY=float:0.5 or KEY=string:text, "
                   "written before the first frame (repeatable)");
    cli.add_option("--screenshot", o.screenshot, "save the window's frame as PNG (with --at)");
    cli.add_option("--at", at, "game time in seconds of the screenshot")
        ->check(Checked<double>(ParseDuration, "SECONDS"));
    cli.add_option("--script", o.script, "timed taps, swipes, holds and button presses")
        ->check(CLI::ExistingFile);
    cli.add_option("--config", o.configPath, "settings file (default assets/settings.toml)")
        ->check(CLI::ExistingFile);
    cli.add_option("--analytics-log", o.analyticsLog,
                   "write the analytics records (JSON lines) to this file");
    try {
        // Fields bound directly to o are filled during this call; the local strings wait for the
        // conversions below.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so this handler has to come first, or --help would
        // be reported as an error with code 2.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "zelvo-ball: " << e.what() << " (see --help)\n";
        return 2;
    }
    // Must precede the exclusion test, so that --bot-skill together with --bot-forward is refused
    // too.
    if (!botSkill.empty()) bot = true;
    if (bot && botForward) {
        std::cerr << "zelvo-ball: --bot and --bot-forward exclude each other\n";
        return 2;
    }
    // Plain --bot leaves botSkill empty and steers just as "skilled" does.
    o.bot = bot          ? (botSkill == "casual" ? BotKind::Casual : BotKind::Steer)
            : botForward ? BotKind::Forward
                         : BotKind::None;
    // The validators accepted these, so they parse.
    std::uint64_t n = 0;
    if (!frames.empty() && WholeNumber(frames, n)) o.frames = static_cast<std::int64_t>(n);
    double s = 0.0;
    if (!seconds.empty() && ParseDuration(seconds, s).empty()) o.seconds = s;
    // Without --at the time stays at its default of 0.
    if (!at.empty()) (void)ParseDuration(at, o.screenshotAt);
    if (!seed.empty()) (void)ParseSeed(seed, o.seed);
    if (!window.empty()) (void)ParseWindowSize(window, o.windowWidth, o.windowHeight);
    if (!msaa.empty() && WholeNumber(msaa, n)) o.msaa = static_cast<int>(n);
    return std::nullopt;
}

// A key is left out when its option was not given, which leaves the choice of default to whoever
// reads it.
engine::EngineConfig Options::ToEngineConfig() const {
    namespace key = engine::option;
    engine::EngineConfig c;
    // Checking assets implies a headless engine, even without --headless.
    c.headless = headless || checkAssets;
    c.seed = seed;
    c.offline = offline;
    c.assetsDir = assetsDir;
    c.options[key::kWindow] = std::to_string(windowWidth) + "x" + std::to_string(windowHeight);
    if (fps) c.options[key::kFps] = "1";
    // Zero is a real choice (no anti-aliasing) and is passed on; only the default of -1 omits the
    // key.
    if (msaa >= 0) c.options[key::kMsaa] = std::to_string(msaa);
    if (!prefsPath.empty()) c.options[key::kPrefs] = prefsPath;
    // Comes after the --prefs line so that it wins: an asset check uses the in-memory store even
    // when a file was named.
    if (checkAssets) c.options[key::kPrefs] = ":memory:";
    if (!screenshot.empty()) {
        c.options[key::kScreenshot] = screenshot;
        // Written with six decimals, so 2.5 becomes "2.500000". The time goes along only with a
        // screenshot path; --at alone has no effect.
        c.options[key::kScreenshotAt] = std::to_string(screenshotAt);
    }
    if (!script.empty()) c.options[key::kScript] = script;
    if (bot == BotKind::Steer) c.options[key::kBot] = "1";
    if (bot == BotKind::Casual) c.options[key::kBot] = "casual";
    if (bot == BotKind::Forward) c.options[key::kBot] = "forward";
    if (!configPath.empty()) c.options[key::kConfig] = configPath;
    if (!analyticsLog.empty()) c.options["analytics_log"] = analyticsLog;
    if (!setTime.empty()) c.options[key::kSetTime] = setTime;
    return c;
}

}  // namespace zelvo::app
