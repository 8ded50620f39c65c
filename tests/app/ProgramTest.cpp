// The program itself: runs of the built binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zelvo::app::test {
namespace {

TEST(Program, TwoHeadlessRunsPrintTheSame) {
    auto run = [] {
        std::string out;
        FILE* p = popen(
            (std::string(ZELVO_GAME_BINARY) + " --headless --seconds 3 --scene demo --seed 7 2>&1")
                .c_str(),
            "r");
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

}  // namespace
}  // namespace zelvo::app::test
