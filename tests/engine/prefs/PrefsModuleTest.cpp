/*
 * Checks when preference writes reach the disk while an engine runs, and what the game sees when
 * they cannot. Writes go through the static PlayerPrefs calls to the current engine's module,
 * which keeps them in memory and saves them at the end of a frame or on an explicit save. A
 * second, read-only connection looks at the file independently. The failure cases cover a blocked
 * folder, a store held by someone else and a call with no engine at all.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsModule.h"

namespace zelvo::engine::test {
namespace {

// What another connection reads from the file right now (WAL readers see committed data).
std::optional<long long> OnDisk(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> out;
    // Opening read-only keeps the check from creating the file it looks for. A missing file, table
    // or key gives an empty result.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
        }
        // The statement has to be finalized before the close, which SQLite refuses while one is
        // open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

TEST(PrefsModule, HeadlessEnginesUseAnInMemoryStoreByDefault) {
    Engine engine;
    PrefsModule* prefs = PrefsModule::Current();
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->store().inMemory());
    EXPECT_EQ(prefs->openStatus(), PrefsOpenStatus::Ok);
    PlayerPrefs::SetInt("coins", 50);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50) << "a write is visible to the next read at once";
    engine.Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50);
}

TEST(PrefsModule, ChangedKeysReachTheFileAtTheEndOfTheFrame) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    EngineConfig config;
    config.options["prefs"] = path;
    Engine engine(config);
    PlayerPrefs::SetInt("coins", 50);
    PlayerPrefs::SetInt("skips", 3);
    // The write is still only in memory here; the frame below is what saves it.
    EXPECT_EQ(OnDisk(path, "coins"), std::nullopt);
    engine.Frame();
    EXPECT_EQ(OnDisk(path, "coins"), 50);
    EXPECT_EQ(OnDisk(path, "skips"), 3);

    PlayerPrefs::SetInt("chance", 4);
    PlayerPrefs::Save();
    EXPECT_EQ(OnDisk(path, "chance"), 4) << "the flush does not wait for the frame's end";
    EXPECT_EQ(PrefsModule::Current()->store().unsavedCount(), 0u);
}

TEST(PrefsModule, AnUnwritableFolderIsRetriedEveryFrame) {
    TempFolder dir;
    // A plain file in the folder's place makes creating the folder fail.
    WriteFile(dir / "blocked", "a file where the folder should be");
    EngineConfig config;
    config.options["prefs"] = dir / "blocked/prefs.sqlite3";
    LogCapture log;
    Engine engine(config);
    PrefsModule* prefs = PrefsModule::Current();
    EXPECT_EQ(prefs->openStatus(), PrefsOpenStatus::Io);
    EXPECT_NE(prefs->openMessage().find("cannot create folder " + (dir / "blocked")),
              std::string::npos)
        << prefs->openMessage();
    PlayerPrefs::SetInt("coins", 75);
    engine.RunFrames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 75) << "the game goes on with what is in memory";
    EXPECT_FALSE(prefs->store().saving());

    // With a real folder in place the next frame's retry succeeds and saves the 75 set earlier,
    // with no new write needed.
    std::filesystem::remove(dir / "blocked");
    std::filesystem::create_directory(dir / "blocked");
    engine.Frame();
    EXPECT_TRUE(prefs->store().saving());
    EXPECT_EQ(OnDisk(dir / "blocked/prefs.sqlite3", "coins"), 75);
}

TEST(PrefsModule, ALockedStoreIsReportedAndLeftAlone) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    // This store stays open to the end of the test and so keeps the file locked against the
    // engine.
    auto holder = PrefsStore::Open(path);
    holder.store->SetInt("coins", 500);
    // The 500 has to be on disk before the engine starts, so that the last check can tell it from
    // the refused game's 1.
    holder.store->Flush();
    EngineConfig config;
    config.options["prefs"] = path;
    Engine engine(config);
    PrefsModule* prefs = PrefsModule::Current();
    EXPECT_EQ(prefs->openStatus(), PrefsOpenStatus::Locked);
    EXPECT_NE(prefs->openMessage().find(path), std::string::npos);
    PlayerPrefs::SetInt("coins", 1);
    engine.Frame();
    EXPECT_EQ(OnDisk(path, "coins"), 500) << "the refused game never writes the file";
}

TEST(PrefsModule, WithoutAnEngineReadsGiveTheAbsentValue) {
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 9), 9);
    // With no engine there is nowhere to keep the value, so the write is dropped and logged, and
    // the key stays absent.
    PlayerPrefs::SetInt("coins", 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(log.Contains("no engine"));
}

}  // namespace
}  // namespace zelvo::engine::test
