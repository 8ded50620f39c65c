/*
 * Damages a preferences file in several ways and checks that opening it moves the file aside
 * unchanged and starts an empty, working store. Each entry of a table writes one kind of bad file
 * into a fresh folder, and a single test runs the same checks over the table. Two further tests
 * cover the empty file, which counts as new, and the notice that a running engine holds for the
 * player until it is cleared.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/prefs/PrefsStore.h"

namespace zelvo::engine::test {
namespace fs = std::filesystem;
namespace {

void Sql(const std::string& path, const std::string& script) {
    sqlite3* db = nullptr;
    // The ASSERT macros return from the function on failure, which is why this helper returns
    // void.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    // The message is copied before SQLite's buffer is freed, and the result is checked only after
    // closing, so a failed script does not leave the database open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A real store with enough rows to span many pages, closed cleanly.
void MakeStore(const std::string& path, int rows) {
    // The store is closed when this pointer goes out of scope, so the file is complete once the
    // function returns.
    auto store = PrefsStore::Open(path).store;
    for (int i = 0; i < rows; ++i)
        store->SetString("key" + std::to_string(i), std::string(100, 'v'));
}

struct Damage {
    const char* what;
    std::function<void(const std::string& path)> make;
};

const Damage kDamages[] = {
    {"garbage",
     [](const std::string& p) {
         std::string bytes;
         for (int i = 0; i < 200; ++i) bytes += "This is not a database. ";
         WriteFile(p, bytes);
     }},
    {"garbage after a valid header",
     [](const std::string& p) {
         // The explicit length of 16 keeps the zero byte that ends SQLite's header string; without
         // it the string would stop before that byte.
         WriteFile(p, std::string("SQLite format 3\0", 16) + std::string(8000, '\x5a'));
     }},
    {"truncated",
     [](const std::string& p) {
         MakeStore(p, 400);
         // The multiplication has to come first: 6 / 10 on its own is 0 in integer arithmetic and
         // would empty the file.
         fs::resize_file(p, fs::file_size(p) * 6 / 10);
     }},
    {"another program's database",
     [](const std::string& p) {
         Sql(p, "CREATE TABLE settings (a, b); INSERT INTO settings VALUES (1, 2);");
     }},
    {"our mark on a wrong table",
     [](const std::string& p) {
         Sql(p,
             "PRAGMA application_id = 1514952258; PRAGMA user_version = 1;"
             "CREATE TABLE prefs (key TEXT, value);");
     }},
    {"unknown version",
     [](const std::string& p) {
         // A real store is made first, so the version number is the only thing wrong with it.
         MakeStore(p, 1);
         Sql(p, "PRAGMA user_version = 7;");
     }},
    {"value of the wrong type",
     [](const std::string& p) {
         MakeStore(p, 1);
         Sql(p, "INSERT INTO prefs VALUES ('coins', 0, 'fifty');");
     }},
    {"int beyond 32 bits",
     [](const std::string& p) {
         MakeStore(p, 1);
         // SQLite integers hold 64 bits, so the database takes this value without complaint; the
         // store itself has to notice that it exceeds 2147483647.
         Sql(p, "INSERT INTO prefs VALUES ('coins', 0, 5000000000);");
     }},
};

TEST(PrefsDamage, ADamagedFileIsMovedAsideAndAFreshStoreOpens) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        TempFolder dir;
        const std::string path = dir / "prefs.sqlite3";
        d.make(path);
        const std::string original = ReadFile(path);
        ASSERT_FALSE(original.empty());

        PrefsOpenResult r = PrefsStore::Open(path);
        ASSERT_EQ(r.status, PrefsOpenStatus::Damaged) << r.message;
        EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
        // Searching backwards from position 0 can match only at the start, so this checks for a
        // prefix.
        EXPECT_EQ(r.movedTo.rfind(path + ".damaged-", 0), 0u) << r.movedTo;
        EXPECT_TRUE(ReadFile(r.movedTo) == original) << "the damaged file is kept as it was";
        ASSERT_NE(r.store, nullptr);
        EXPECT_TRUE(r.store->values().empty());
        r.store->SetInt("coins", 50);
        // The store has to be released before the file is opened again, since a store still held
        // makes a second open report Locked.
        r.store.reset();

        PrefsOpenResult again = PrefsStore::Open(path);
        EXPECT_EQ(again.status, PrefsOpenStatus::Ok) << again.message;
        EXPECT_EQ(again.store->GetInt("coins"), 50);
    }
}

TEST(PrefsDamage, AnEmptyFileIsANewStoreNotADamagedOne) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    WriteFile(path, "");
    PrefsOpenResult r = PrefsStore::Open(path);
    EXPECT_EQ(r.status, PrefsOpenStatus::Ok) << r.message;
}

TEST(PrefsDamage, TheGameTellsThePlayerOnce) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    // The file is damaged before the engine starts, because the module opens its store during
    // construction.
    kDamages[0].make(path);
    EngineConfig config;
    config.options["prefs"] = path;
    Engine engine(config);
    PrefsModule* prefs = PrefsModule::Current();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->openStatus(), PrefsOpenStatus::Damaged);
    EXPECT_EQ(prefs->pendingNotice(), PrefsModule::kDamagedNotice);
    EXPECT_TRUE(fs::exists(prefs->movedTo()));
    prefs->ClearNotice();
    EXPECT_EQ(prefs->pendingNotice(), "");
    PlayerPrefs::SetInt("coins", 50);  // the game goes on with the fresh store
    engine.Frame();
    EXPECT_TRUE(prefs->store().saving());
}

}  // namespace
}  // namespace zelvo::engine::test
