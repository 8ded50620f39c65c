// The SDK settings reader and the analytics log: bad settings keep their defaults with one
// line naming the key (never its value); an unwritable log is reported once and loses nothing
// of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkModule.h"

namespace zelvo::engine {
namespace {

EngineConfig Config(const std::string& settings) {
    EngineConfig c;
    c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/ads";
    c.options["config"] = c.assetsDir + "/" + settings;
    return c;
}

int Mentions(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

TEST(SdkSettings, BadSectionsAndKeysKeepTheDefaultsWithOneLineEach) {
    LogCapture log;
    Engine engine(Config("broken.toml"));
    SdkModule& sdk = *SdkModule::Current();
    const SdkSettings& s = sdk.settings();
    const SdkSettings defaults;
    // [ads] is missing: one line for it (not one per key, nor for [ads.production]).
    EXPECT_EQ(Mentions(log.Lines(), "[ads]"), 1);
    EXPECT_EQ(Mentions(log.Lines(), "[ads."), 0);
    EXPECT_EQ(s.fillRate, defaults.fillRate);
    EXPECT_EQ(s.sdkKey, defaults.sdkKey);
    // Malformed values: the key is named, the default kept.
    EXPECT_EQ(Mentions(log.Lines(), "consent.region"), 1);
    EXPECT_EQ(s.consentRegion, "other");
    EXPECT_EQ(Mentions(log.Lines(), "consent.latency"), 1);
    EXPECT_EQ(s.consentLatency, defaults.consentLatency);
    EXPECT_EQ(Mentions(log.Lines(), "analytics.attribution_app_key"), 1);
    EXPECT_EQ(s.attributionAppKey, defaults.attributionAppKey);
    // A secret's wrong value is never repeated in the log.
    EXPECT_EQ(Mentions(log.Lines(), "SECRET"), 0);
    EXPECT_EQ(sdk.settingsProblems().size(), 4u);
    // Read once per engine: a second look reports nothing more.
    log.Clear();
    (void)sdk.settings();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SdkSettings, TheGameSettingsFileHasEveryKey) {
    EngineConfig c;  // the game's own assets/settings.toml
    Engine engine(c);
    EXPECT_TRUE(SdkModule::Current()->settingsProblems().empty())
        << SdkModule::Current()->settingsProblems().front();
}

TEST(AnalyticsLog, UnwritableFileIsReportedOnceAndTheRecordsStayInMemory) {
    EngineConfig c = Config("settings.toml");
    c.options["analytics_log"] = "/proc/zelvo-no-such-dir/analytics.jsonl";
    LogCapture log;
    Engine engine(c);
    SdkModule& sdk = *SdkModule::Current();
    for (int i = 0; i < 3; ++i) sdk.Record("event_analytics", "Level_Start" + std::to_string(i));
    EXPECT_TRUE(sdk.analyticsLog().failed());
    EXPECT_EQ(Mentions(log.Lines(), "analytics log /proc/zelvo-no-such-dir"), 1);
    EXPECT_EQ(sdk.analyticsLog().records().size(), 3u);
    engine.RunFrames(3);  // and the game goes on
}

}  // namespace
}  // namespace zelvo::engine
