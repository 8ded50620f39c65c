// A store that cannot be written at start (the file there but not writable, or its folder not
// reachable): the game reads what it can, keeps playing in memory, tells the player, and when
// the store comes back never lets values from a run that could not see the file replace it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsModule.h"

namespace zelvo::engine::test {
namespace {

namespace fs = std::filesystem;

std::optional<long long> Saved(const std::string& path, const std::string& key) {
    auto opened = PrefsStore::Open(path);
    if (!opened.store || opened.status != PrefsOpenStatus::Ok || !opened.store->HasKey(key))
        return std::nullopt;
    return opened.store->GetInt(key);
}

struct Unreachable {
    const char* name;
    std::function<void(const TempFolder&)> block;    // after the progress is saved
    std::function<void(const TempFolder&)> restore;  // the store comes back
    bool readAtStart;                                // the saved values are still readable
    int levelAfter;                                  // CurrentLevel once the store is back
};

class UnreachableStore : public ::testing::TestWithParam<Unreachable> {};

TEST_P(UnreachableStore, ReadsWhatItCanAndNeverOverwritesWhatItDidNotSee) {
    TempFolder dir;
    fs::create_directories(dir.path() / "data");
    const std::string path = dir / "data/prefs.sqlite3";
    {
        auto saved = PrefsStore::Open(path);
        saved.store->SetInt("CurrentLevel", 7);
        saved.store->Flush();
    }
    GetParam().block(dir);

    EngineConfig config;
    config.options["prefs"] = path;
    auto engine = std::make_unique<Engine>(config);
    PrefsModule* prefs = PrefsModule::Current();
    ASSERT_EQ(prefs->openStatus(), PrefsOpenStatus::Io) << prefs->openMessage();
    EXPECT_EQ(prefs->pendingNotice(), PrefsModule::kUnsavedNotice);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), GetParam().readAtStart ? 7 : 0);

    // The run plays on: one level further than it knows, and some coins.
    PlayerPrefs::SetInt("CurrentLevel", PlayerPrefs::GetInt("CurrentLevel") + 1);
    PlayerPrefs::SetInt("coins", 3);
    engine->RunFrames(2);
    EXPECT_FALSE(prefs->store().saving());

    GetParam().restore(dir);
    engine->Frame();
    EXPECT_TRUE(prefs->store().saving());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), GetParam().levelAfter);
    engine.reset();
    EXPECT_EQ(Saved(path, "CurrentLevel"), GetParam().levelAfter);
    EXPECT_EQ(Saved(path, "coins"), 3) << "keys the file did not hold are kept";
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreachableStore,
    ::testing::Values(
        // The file is there but cannot be opened for writing (its lock cannot be taken, as on
        // a read-only or full disk): it is read, and the run's writes are based on it.
        Unreachable{"not_writable",
                    [](const TempFolder& d) {
                        fs::remove(d / "data/prefs.sqlite3.lock");
                        fs::create_directory(d / "data/prefs.sqlite3.lock");
                    },
                    [](const TempFolder& d) { fs::remove(d / "data/prefs.sqlite3.lock"); }, true,
                    8},
        // The folder cannot be reached: nothing is read, so the saved level 7 is kept over
        // the blind run's 1.
        Unreachable{"folder_missing",
                    [](const TempFolder& d) {
                        fs::rename(d / "data", d / "aside");
                        std::ofstream(d / "data") << "in the way";
                    },
                    [](const TempFolder& d) {
                        fs::remove(d / "data");
                        fs::rename(d / "aside", d / "data");
                    },
                    false, 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelvo::engine::test
