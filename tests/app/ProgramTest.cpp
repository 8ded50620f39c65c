// The program itself: runs of the built binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zelvo::app::test {
namespace {

// Standard error is merged into the captured text, so the log lines are compared too. With the
// seed and scene fixed, anything that varies between runs, such as a clock time in the output,
// would fail the test.
TEST(Program, TwoHeadlessRunsPrintTheSame) {
    auto run = [] {
        std::string out;
        FILE* p = popen(
            (std::string(ZELVO_GAME_BINARY) + " --headless --seconds 3 --scene demo --seed 7 2>&1")
                .c_str(),
            "r");
        // A run that cannot start returns empty text. Two empty texts are equal, so the search for
        // a known line below is what catches this.
        if (!p) return out;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
        return out;
    };
    const std::string a = run();
    const std::string b = run();
    EXPECT_NE(a.find("demo: Hopper hop 2"), std::string::npos) << a;
    EXPECT_EQ(a, b);
}

TEST(Program, BadSdkSettingsAndAnUnwritableAnalyticsLogDoNotStopTheGame) {
    // No folder can be created under /proc, so opening the log fails even for a privileged user.
    const std::string command = std::string(ZELVO_GAME_BINARY) +
                                " --headless --seconds 5 --config " + ZELVO_FIXTURES_DIR +
                                "/ads/broken.toml --analytics-log /proc/zelvo-none/a.jsonl 2>&1";
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose returns the wait status, which is 0 only for a normal exit with code 0; a crash gives
    // another value.
    const int status = pclose(p);
    EXPECT_EQ(status, 0) << out;
    auto count = [&](const std::string& text) {
        int n = 0;
        for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
            ++n;
        return n;
    };
    // Each problem is told exactly once, though the game runs on for five seconds.
    EXPECT_EQ(count("the section [ads] is missing"), 1) << out;
    EXPECT_EQ(count("consent.region"), 1) << out;
    EXPECT_EQ(count("analytics log /proc/zelvo-none/a.jsonl"), 1) << out;
    EXPECT_EQ(count("SECRET"), 0) << out;
}

}  // namespace
}  // namespace zelvo::app::test
