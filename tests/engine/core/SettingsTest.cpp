#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"

namespace zelvo::engine {
namespace {

std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST(Settings, ReadsDottedKeysWithFallbacks) {
    EngineConfig c;
    c.options["config"] = WriteTemp("settings_ok.toml",
                                    "[links]\nprivacy_policy = \"https://a.test/p\"\n"
                                    "[input]\nswipe_scale = 0.25\nenabled = true\n");
    Engine engine(c);
    Settings::Reset();
    EXPECT_EQ(Settings::GetString("links.privacy_policy"), "https://a.test/p");
    EXPECT_EQ(Settings::GetString("links.none", "fallback"), "fallback");
    EXPECT_DOUBLE_EQ(Settings::GetNumber("input.swipe_scale"), 0.25);
    EXPECT_TRUE(Settings::GetBool("input.enabled"));
    EXPECT_EQ(Settings::GetNumber("links.privacy_policy", 7.0), 7.0) << "wrong type: fallback";
}

TEST(Settings, BadFileNamesFileAndLine) {
    const std::string path = WriteTemp("settings_bad.toml", "[links]\nprivacy = \n");
    const std::string err = Settings::Load(path);
    EXPECT_NE(err.find(path + ":2:"), std::string::npos) << err;
    Settings::Reset();
}

TEST(Settings, TheGamesOwnFileLoads) {
    Engine engine;
    Settings::Reset();
    EXPECT_FALSE(Settings::GetString("links.privacy_policy").empty());
}

}  // namespace
}  // namespace zelvo::engine
