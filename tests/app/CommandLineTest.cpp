// The program's command line and the files it is pointed at, run as a player would run it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunGame.h"
#include "support/XvfbDisplay.h"

namespace zelvo::test {
namespace {

namespace fs = std::filesystem;

// Lines of standard error other than the run's informational log lines.
int Lines(const std::string& text) {
    std::istringstream in(text);
    int n = 0;
    // The search at position 0 matches only a prefix, so a line that mentions "[info]" further on
    // still counts. Blank lines count too, while a trailing newline adds none: "[info] start\nbad
    // value\n" gives 1 and empty text gives 0.
    for (std::string line; std::getline(in, line);) n += line.rfind("[info]", 0) != 0;
    return n;
}

// The process id keeps test processes running side by side apart. Anything left under the same
// name is wiped first, so a test starts from an empty directory, but a second call with the same
// name in one process also deletes the first call's files. The caller removes the directory when
// it is done.
fs::path TempDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("zelvo_cli_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps the bytes exactly as given. The temporary stream is closed at the end of the
// statement, so the file is complete before a test starts the game on it.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One rejected command line. The name becomes the test's suffix, so it must be unique in the table
// and hold only letters, digits and underscores.
struct BadValue {
    const char* name;
    std::vector<std::string> args;
    const char* expected;  // part of the one line on standard error
};

class BadValues : public ::testing::TestWithParam<BadValue> {};

// A refused value must be reported once, name its cause and leave standard output empty, so a
// caller reading that stream never gets partial data.
TEST_P(BadValues, StopWithExitTwoAndOneLine) {
    std::vector<std::string> args{"--headless", "--prefs", ":memory:"};
    for (const auto& a : GetParam().args) args.push_back(a);
    const GameRun run = RunGame(args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().expected), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// Rows that expect only the option's name leave the wording of the message free.
// 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold; the largest one
// that fits is covered by a separate test below.
INSTANTIATE_TEST_SUITE_P(
    Table, BadValues,
    ::testing::Values(
        BadValue{"seconds_huge", {"--seconds", "1e99"}, "--seconds: expected seconds from 0"},
        BadValue{"seconds_nan", {"--seconds", "nan"}, "--seconds: expected seconds from 0"},
        BadValue{"seconds_beyond_frames", {"--seconds", "1e18"}, "--seconds"},
        BadValue{"seconds_inf", {"--seconds", "inf"}, "--seconds"},
        BadValue{"seconds_word", {"--seconds", "ten"}, "--seconds: expected a number"},
        BadValue{"at_nan", {"--at", "nan"}, "--at"},
        BadValue{"frames_float", {"--frames", "1e3"}, "--frames: expected a whole number"},
        BadValue{"seed_negative", {"--seed", "-1"}, "--seed: expected a whole number"},
        BadValue{"seed_beyond_64_bits", {"--seed", "18446744073709551616"}, "--seed"},
        BadValue{"window_junk", {"--window", "540x960junk"}, "--window: expected WxH"},
        BadValue{"window_zero", {"--window", "0x960"}, "--window"},
        BadValue{"msaa_word", {"--msaa", "many"}, "--msaa: expected a sample count"},
        BadValue{"msaa_huge", {"--msaa", "65"}, "--msaa: expected a sample count"},
        BadValue{"set_time_not_round_trip",
                 {"--set-time", "2026-12-24 10:00"},
                 "--set-time: expected a time"},
        BadValue{"log_level", {"--log-level", "loud"}, "unknown log level \"loud\""},
        BadValue{"config_dev_zero", {"--config", "/dev/zero"}, "/dev/zero: not a regular file"},
        BadValue{"script_dev_zero",
                 {"--script", "/dev/zero"},
                 "--script: /dev/zero: not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// --msaa reaches the window: none asked, none made. Under Xvfb the renderer is software, so
// unasked there is none (with the reason in the log), except for a run that takes a screenshot.
TEST(CommandLine, MsaaSetsTheWindowsAntiAliasing) {
    ZELVO_REQUIRE_XVFB();
    // Under the leak checker the windowed child reports blocks that the software GL driver's
    // generated code allocates: their stacks name no module, so no suppression can name them.
    // Our own window and render code is leak-checked in process by the render tests.
    const char* before = std::getenv("ASAN_OPTIONS");
    // Unset and empty are kept apart so the variable can be put back exactly as it was. The value
    // is copied because the pointer from getenv may no longer be valid after setenv.
    const bool had = before != nullptr;
    const std::string saved = had ? before : "";
    ::setenv("ASAN_OPTIONS", (saved.empty() ? "" : saved + ":").append("detect_leaks=0").c_str(),
             1);
    const std::string assets = std::string(ZELVO_FIXTURES_DIR) + "/render";
    // Each case pairs extra arguments with the text its log must contain. The third expects the
    // reason in brackets as well, which tells the software default from an explicit 0; the last
    // asks for no sample count but takes a screenshot, and so gets 4x.
    for (const auto& [args, expected] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--msaa", "0"}, "1x multisampling"},
             {{"--msaa", "4"}, "4x multisampling"},
             {{}, "1x multisampling (software renderer"},
             {{"--screenshot", (TempDir("msaa") / "shot.png").string(), "--at", "0"},
              "4x multisampling"}}) {
        std::vector<std::string> run = {"--assets", assets,     "--scene",  "pixels",
                                        "--prefs",  ":memory:", "--frames", "3"};
        run.insert(run.end(), args.begin(), args.end());
        const GameRun game = RunGame(run);
        EXPECT_EQ(game.exitCode, 0) << game.err;
        EXPECT_NE(game.err.find(expected), std::string::npos) << game.err;
    }
    // The variable belongs to the whole test process and would be inherited by later runs. The
    // loop uses only EXPECT checks, which do not return early, so a failed case still reaches this
    // point.
    if (had) {
        ::setenv("ASAN_OPTIONS", saved.c_str(), 1);
    } else {
        ::unsetenv("ASAN_OPTIONS");
    }
}

// 18446744073709551615 is 2^64 - 1, the upper edge of the accepted range.
TEST(CommandLine, TheLargestSeedAndAWholeDurationRun) {
    const GameRun run = RunGame({"--headless", "--prefs", ":memory:", "--seed",
                                 "18446744073709551615", "--seconds", "0.5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// A FIFO would block the reader forever and a huge file would be read without end.
TEST(CommandLine, ScriptAndSettingsMustBeSmallRegularFiles) {
    const fs::path dir = TempDir("files");
    const fs::path fifo = dir / "pipe";
    // Nothing ever opens the pipe for writing, so a plain blocking open for reading would not
    // return.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = dir / "big.txt";
    // 2u << 20 is 2,097,152 bytes. They are all '#', a comment in both TOML and a script, so it is
    // the size and not the content that gets the file refused.
    Write(big, std::string(2u << 20, '#'));
    for (const char* option : {"--script", "--config"}) {
        for (const fs::path& file : {fifo, big}) {
            const GameRun run =
                RunGame({"--headless", "--prefs", ":memory:", option, file.string()}, 60);
            EXPECT_EQ(run.exitCode, 2) << option << " " << file << ": " << run.err;
            EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
            EXPECT_EQ(Lines(run.err), 1) << run.err;
        }
    }
    fs::remove_all(dir);
}

TEST(CommandLine, SettingsAreCheckedAtStart) {
    const fs::path dir = TempDir("settings");
    Write(dir / "invalid.toml", "[links\nprivacy_policy = 1\n");
    GameRun run = RunGame({"--headless", "--prefs", ":memory:", "--frames", "2", "--config",
                           (dir / "invalid.toml").string()});
    EXPECT_EQ(run.exitCode, 2) << "invalid TOML: " << run.err;
    EXPECT_NE(run.err.find("invalid.toml:1:"), std::string::npos) << run.err;

    // Three mistakes that still parse: an integer where an address belongs, a misspelt key and an
    // unknown table. more_games is valid and must not be reported.
    Write(dir / "typed.toml",
          "[links]\nprivacy_policy = 5\nmore_games = \"https://a.test\"\nmore_gmaes = \"x\"\n"
          "[extra]\nkey = 1\n");
    run = RunGame({"--headless", "--prefs", ":memory:", "--frames", "2", "--config",
                   (dir / "typed.toml").string()});
    EXPECT_EQ(run.exitCode, 0) << "a bad key falls back: " << run.err;
    EXPECT_NE(run.err.find("\"links.privacy_policy\" should be an http:// or https:// address, "
                           "found an integer"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("unknown key \"links.more_gmaes\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("unknown key \"extra\""), std::string::npos) << run.err;

    // The same file that only warns in a normal run fails the check, which reports on standard
    // output. The total of 3 also relies on the default assets adding no problem of their own.
    run = RunGame({"--check-assets", "--config", (dir / "typed.toml").string()});
    EXPECT_EQ(run.exitCode, 2) << "the asset check counts them: " << run.out;
    EXPECT_NE(run.out.find("3 problem(s)"), std::string::npos) << run.out;
    fs::remove_all(dir);
}

TEST(CommandLine, AScriptMayStartWithAByteOrderMark) {
    const fs::path dir = TempDir("bom");
    // The three bytes are the UTF-8 mark; unless they are skipped, the first line does not begin
    // with '#'. A hex escape takes in every hex digit that follows, and here the '#' ends it. The
    // tap at 0.5 falls inside the one-second run.
    Write(dir / "bom.txt", "\xEF\xBB\xBF# written by an editor\n0.5 tap 270 480\n");
    const GameRun run = RunGame({"--headless", "--prefs", ":memory:", "--seconds", "1", "--script",
                                 (dir / "bom.txt").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    fs::remove_all(dir);
}

TEST(CommandLine, AScriptErrorIsOneLine) {
    const fs::path dir = TempDir("script");
    Write(dir / "bad.txt", "1.0 fly 1 2\n");
    const GameRun run =
        RunGame({"--headless", "--prefs", ":memory:", "--script", (dir / "bad.txt").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("bad.txt:1:"), std::string::npos) << run.err;
    fs::remove_all(dir);
}

// Logs go to standard error, so the data on standard output reads as JSON.
TEST(CommandLine, DumpsArePureJsonOnStandardOutput) {
    for (const char* dump : {"--dump-prefs", "--dump-scene"}) {
        const GameRun run =
            RunGame({"--headless", "--prefs", ":memory:", "--seconds", "0.5", dump});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Without any log output the JSON check below would pass even if logs and data shared a
        // stream.
        EXPECT_FALSE(run.err.empty()) << "the run logs something";
        EXPECT_TRUE(nlohmann::json::accept(run.out)) << dump << ":\n" << run.out.substr(0, 400);
    }
}

// Animation files are checked too: a clip cut short is a problem with its file's name.
TEST(CommandLine, TheAssetCheckLoadsEveryAnimation) {
    const fs::path dir = TempDir("anim");
    fs::copy(ZELVO_ASSETS_DIR, dir / "a", fs::copy_options::recursive);
    // Only the copy is cut, to its first 100 bytes, so the real assets stay intact for other
    // tests.
    fs::resize_file(dir / "a/anim/hammer.json", 100);
    const GameRun run = RunGame({"--check-assets", "--assets", (dir / "a").string()});
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("anim/hammer.json: not valid JSON"), std::string::npos) << run.out;
    fs::remove_all(dir);
}

// A start scene whose prefab is cut short: the run stops with the file and the place.
TEST(CommandLine, AStartSceneThatFailsToBuildStopsAHeadlessRun) {
    const fs::path dir = TempDir("broken_start");
    fs::copy(std::string(ZELVO_FIXTURES_DIR) + "/app", dir / "a", fs::copy_options::recursive);
    // The scene file itself stays whole; the damage shows only when the scene instances this
    // prefab, which is why the message must name both files.
    fs::resize_file(dir / "a/prefabs/crate.json", 40);
    const GameRun run = RunGame(
        {"--headless", "--prefs", ":memory:", "--seconds", "1", "--assets", (dir / "a").string()});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("zelvo-ball: prefabs/crate.json:/ (instanced from scenes/start.json)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvo::test
