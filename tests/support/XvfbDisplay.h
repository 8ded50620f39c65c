#pragma once
// A private X server for the tests that open a window: started once per test process with
// its own display number (Xvfb picks a free one), stopped when the process ends.
#include <string>

namespace zelvo::engine::test {

class XvfbDisplay {
public:
    // Sets DISPLAY to a running Xvfb. False with `why` when none can be started (not
    // installed: the test skips; other failures: the test fails).
    static bool Ensure(std::string& why, bool& notInstalled);
};

}  // namespace zelvo::engine::test

// Skips the test when Xvfb is missing; fails it when Xvfb is there but does not start.
#define ZELVO_REQUIRE_XVFB()                                                     \
    do {                                                                         \
        std::string xvfbWhy;                                                     \
        bool xvfbMissing = false;                                                \
        if (!::zelvo::engine::test::XvfbDisplay::Ensure(xvfbWhy, xvfbMissing)) { \
            if (xvfbMissing) GTEST_SKIP() << xvfbWhy;                            \
            FAIL() << xvfbWhy;                                                   \
        }                                                                        \
    } while (0)
