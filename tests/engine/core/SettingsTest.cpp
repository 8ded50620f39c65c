/*
 * Checks that settings are read from a TOML file chosen by the engine's "config" option and looked
 * up through static calls with dotted keys. Most tests write a small file to the temporary
 * directory, build an engine on it and query Settings, which answers for the engine that is
 * current at that moment. One test calls the loader directly to see its error text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"

namespace zelvo::engine {
namespace {

std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
    // closed before the path is handed out.
    std::ofstream(path) << text;
    return path;
}

TEST(Settings, ReadsDottedKeysWithFallbacks) {
    EngineConfig c;
    c.options["config"] = WriteTemp("settings_ok.toml",
                                    "[links]\nprivacy_policy = \"https://a.test/p\"\n"
                                    "[input]\nswipe_scale = 0.25\nenabled = true\n");
    Engine engine(c);
    EXPECT_EQ(Settings::GetString("links.privacy_policy"), "https://a.test/p");
    EXPECT_EQ(Settings::GetString("links.none", "fallback"), "fallback");
    EXPECT_DOUBLE_EQ(Settings::GetNumber("input.swipe_scale"), 0.25);
    EXPECT_TRUE(Settings::GetBool("input.enabled"));
    EXPECT_EQ(Settings::GetNumber("links.privacy_policy", 7.0), 7.0) << "wrong type: fallback";
}

TEST(Settings, BadFileNamesFileAndLine) {
    const std::string path = WriteTemp("settings_bad.toml", "[links]\nprivacy = \n");
    const std::string err = Settings::Load(path);
    // The key without a value stands on the second line, hence ":2:" right after the path.
    EXPECT_NE(err.find(path + ":2:"), std::string::npos) << err;
}

TEST(Settings, TheGamesOwnFileLoads) {
    Engine engine;
    EXPECT_FALSE(Settings::GetString("links.privacy_policy").empty());
}

// Each engine reads its own file, even one made where a dead one lived, and keeps it while
// another engine runs beside it.
TEST(Settings, BelongToTheirEngine) {
    EngineConfig a;
    a.options["config"] =
        WriteTemp("settings_a.toml", "[links]\nprivacy_policy = \"https://a.test\"\n");
    EngineConfig b;
    b.options["config"] =
        WriteTemp("settings_b.toml", "[links]\nprivacy_policy = \"https://b.test\"\n");
    for (int round = 0; round < 2; ++round) {
        auto first = std::make_unique<Engine>(a);
        EXPECT_EQ(Settings::GetString("links.privacy_policy"), "https://a.test");
        // Destroying the first engine before making the second gives the allocator the chance to
        // reuse its address.
        first.reset();
        auto second = std::make_unique<Engine>(b);
        EXPECT_EQ(Settings::GetString("links.privacy_policy"), "https://b.test") << round;
    }
    Engine outer(a);
    EXPECT_EQ(Settings::GetString("links.privacy_policy"), "https://a.test");
    {
        Engine inner(b);
        EXPECT_EQ(Settings::GetString("links.privacy_policy"), "https://b.test");
    }
    EXPECT_EQ(Settings::GetString("links.privacy_policy"), "https://a.test")
        << "the outer engine is current again, with its own file";
}

}  // namespace
}  // namespace zelvo::engine
