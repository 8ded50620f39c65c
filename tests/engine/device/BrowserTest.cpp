/*
 * Checks which addresses the browser opener accepts and how it hands them to an outside program.
 * Without a "browser" option the engine just records the address in its DeviceModule; with one, it
 * starts that program with the address as argument. The fixture supplies small shell scripts as
 * programs, and the tests run engine frames while waiting, since a program's failure is reported
 * to the caller's callback during later frames.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Browser.h"
#include "engine/device/DeviceModule.h"

namespace zelvo::engine::test {
namespace fs = std::filesystem;
namespace {

TEST(Browser, OnlyHttpAndHttpsAddressesAreAccepted) {
    const char* accepted[] = {
        "http://example.com", "https://example.com/privacy?lang=en#top",
        "HTTPS://Example.com:8443/a",
        "https://example.com/?q=$(reboot)&x=`id`|y;z",  // one argument, no shell: harmless
    };
    // Check returns an empty string for an accepted address and a reason otherwise, so the two
    // loops test opposite conditions.
    for (const char* url : accepted) EXPECT_EQ(Browser::Check(url), "") << url;
    const char* refused[] = {
        "",
        "example.com",
        "ftp://example.com/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "intent://scan/#Intent;scheme=zxing;end",
        "-https://example.com",
        "--help",
        "https//example.com",
        "https://",
        "https:///path",
        "http://?q",
        "https://exa mple.com",
        "https://example.com/\n--new-window",
        "https://example.com/\t",
        "https://example.com/\x7f",
    };
    for (const char* url : refused) EXPECT_NE(Browser::Check(url), "") << url;
    // The characters here are all acceptable, so length alone causes the refusal.
    EXPECT_NE(Browser::Check("https://example.com/" + std::string(9000, 'a')), "");
}

TEST(Browser, RefusalIsLoggedAndNothingIsOpened) {
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(Browser::OpenURL("javascript:alert(1)"));
    EXPECT_TRUE(log.Contains("OpenURL refused \"javascript:alert(1)\": only http and https"))
        << ::testing::PrintToString(log.Lines());
    // The hex escape ends at the bracket, which makes this one escape byte followed by "[2J". The
    // log has to show that byte as the four characters \x1b.
    EXPECT_FALSE(Browser::OpenURL("https://example.com/\x1b[2J"));
    EXPECT_TRUE(log.Contains("\\x1b[2J")) << "control bytes are escaped";
    // Neither refused address reached the list of opened ones.
    EXPECT_TRUE(engine.GetModule<DeviceModule>()->openedUrls().empty());
}

TEST(Browser, HeadlessRunsRecordTheAddressWithoutStartingAProgram) {
    Engine engine;
    LogCapture log;
    EXPECT_TRUE(Browser::OpenURL("https://example.com/privacy"));
    EXPECT_EQ(engine.GetModule<DeviceModule>()->openedUrls(),
              std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_TRUE(log.Contains("not opened"));
}

class BrowserProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zelvo-browser-" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left, such as an "args"
        // file that would end the wait too soon.
        fs::remove_all(dir);
        fs::create_directories(dir);
        script = dir / "fake-open";
        // Writes its argument count and arguments, one a line; the rename makes it atomic.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \""
                              << (dir / "args.tmp").string() << "\" && mv \""
                              << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string()
                              << "\"\n";
        // The file needs execute permission to be started as a program; the stream that wrote it
        // is already closed by this point.
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The program runs on its own; wait (bounded) for what it wrote.
    std::string WaitForArgs(Engine& engine) {
        // At most 1000 rounds of 10 ms, roughly ten seconds. If the file never appears, the stream
        // below fails to open and the result is an empty string.
        for (int i = 0; i < 1000 && !fs::exists(dir / "args"); ++i) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(dir / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir, script;
};

TEST_F(BrowserProgram, TheAddressIsTheProgramsOnlyArgumentWithoutAShell) {
    EngineConfig config;
    config.options["browser"] = script.string();
    Engine engine(config);
    // A shell would run the touch command and create "pwned". ${IFS} stands in for the space
    // between command and path, because a literal space would get the address refused.
    const std::string url =
        "https://example.com/?q=$(touch${IFS}" + (dir / "pwned").string() + ")&x=`id`|y;z'\"";
    ASSERT_TRUE(Browser::OpenURL(url));
    // The leading 1 is the script's argument count, so the address arrived unsplit and with its
    // special characters intact.
    EXPECT_EQ(WaitForArgs(engine), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(BrowserProgram, AMissingProgramIsReported) {
    EngineConfig config;
    config.options["browser"] = (dir / "no-such-program").string();
    Engine engine(config);
    LogCapture log;
    int failures = 0;
    // The callback runs inside OpenURL here, before it returns false, so no frame is needed before
    // the count is checked.
    EXPECT_FALSE(Browser::OpenURL("https://example.com", [&] { ++failures; }));
    EXPECT_TRUE(log.Contains("cannot start")) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(failures, 1) << "the caller hears of it at once";
    EXPECT_FALSE(Browser::OpenURL("ftp://example.com", [&] { ++failures; }));
    EXPECT_EQ(failures, 2) << "a refused address fails the same way";
}

// xdg-open starts, finds no browser and ends with a failure code some time later.
TEST_F(BrowserProgram, AProgramThatFailsIsReportedWhenItEnds) {
    for (const auto& [body, fails] :
         std::vector<std::pair<std::string, bool>>{{"exit 3", true}, {"exit 0", false}}) {
        SCOPED_TRACE(body);
        const fs::path program = dir / "opener";
        std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(program, fs::perms::owner_all);
        EngineConfig config;
        config.options["browser"] = program.string();
        Engine engine(config);
        int failures = 0;
        // OpenURL returns true in both cases because the program did start; its exit code is known
        // only later.
        ASSERT_TRUE(Browser::OpenURL("https://example.com", [&] { ++failures; }));
        // The program runs on its own; wait (bounded) until it has been reaped.
        for (int i = 0; i < 1000 && failures == 0; ++i) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Success produces no signal to wait for, so that case stops after 201 frames, about
            // one second, and takes the silence as the result.
            if (!fails && i == 200) break;
        }
        EXPECT_EQ(failures, fails ? 1 : 0);
        // Further frames would raise the count if the failure were reported again.
        for (int i = 0; i < 5; ++i) engine.Frame();
        EXPECT_EQ(failures, fails ? 1 : 0) << "told once";
    }
}

}  // namespace
}  // namespace zelvo::engine::test
