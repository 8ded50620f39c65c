/*
 * Exercises the preference store through its public calls: typed writes and reads, saving and
 * reopening, the JSON dump, KEY=type:value arguments, the default path and opens that fail. Tests
 * about saving keep a database in a TempFolder, write to it, let the store flush, commit or close,
 * then open the same path again and compare. The earlier store must be closed before that, because
 * a file that is still open is refused to a second store. Tests that need nothing on disk open
 * ":memory:".
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace zelvo::engine::test {
namespace {

// Uses EXPECT because ASSERT does not compile in a function that returns a value, so a failed open
// is reported and the caller still gets r.store, which is null for a locked file. The move is
// needed since a member is not moved implicitly on return and a unique_ptr cannot be copied.
std::unique_ptr<PrefsStore> OpenOk(const std::string& path) {
    PrefsOpenResult r = PrefsStore::Open(path);
    EXPECT_EQ(r.status, PrefsOpenStatus::Ok) << r.message;
    return std::move(r.store);
}

TEST(PrefsStore, TypeRuleHoldsBeforeAndAfterReopening) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Absent values of the reads: -1, -1.5, "none".
    struct Case {
        const char* key;
        PrefValue written;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Numbers convert between int and float, but numbers and strings do not convert into each
    // other. 16777217 is 2^24 + 1, which a float cannot hold, so it reads as 16777216; INT_MAX
    // likewise rounds up to 2^31. NaN has no integer value, so GetInt gives the caller's -1.
    const Case cases[] = {
        {"int", 7, 7, 7.0f, "none"},
        {"negative int", -5, -5, -5.0f, "none"},
        {"int beyond 2^24", 16777217, 16777217, 16777216.0f, "none"},  // nearest float
        {"int max", INT_MAX, INT_MAX, 2147483648.0f, "none"},
        {"float", 2.9f, 2, 2.9f, "none"},               // toward zero
        {"negative float", -2.9f, -2, -2.9f, "none"},   // toward zero, not down
        {"huge float", 1e10f, INT_MAX, 1e10f, "none"},  // saturates
        {"huge negative", -1e10f, INT_MIN, -1e10f, "none"},
        {"infinity", inf, INT_MAX, inf, "none"},
        {"nan", nan, -1, nan, "none"},
        {"denormal", 1e-45f, 0, 1e-45f, "none"},
        {"negative zero", -0.0f, 0, -0.0f, "none"},
        {"string of digits", std::string("12"), -1, -1.5f, "12"},
        {"empty string", std::string(), -1, -1.5f, ""},
    };
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    auto store = OpenOk(path);
    for (const Case& c : cases) store->Set(c.key, c.written);
    // A later write of another type replaces the value and its type.
    store->SetInt("retyped", 3);
    store->SetString("retyped", "three");

    // Pass 0 reads what this store was given; the flush and reopen at its end make pass 1 read
    // what came back from the file, so a type or bit lost in saving shows up only there.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_TRUE(store->HasKey(c.key));
            EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
            const float f = store->GetFloat(c.key, -1.5f);
            // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct result.
            if (std::isnan(c.asFloat)) {
                EXPECT_TRUE(std::isnan(f));
            } else {
                EXPECT_EQ(f, c.asFloat);
                // -0.0f == 0.0f holds, so a lost sign would pass the comparison above.
                EXPECT_EQ(std::signbit(f), std::signbit(c.asFloat));
            }
            EXPECT_EQ(store->GetString(c.key, "none"), c.asString);
        }
        EXPECT_EQ(store->GetInt("retyped", -1), -1);
        EXPECT_EQ(store->GetString("retyped"), "three");
        ASSERT_TRUE(store->Flush());
        // Close first: in the assignment below the right side runs before the old store is
        // released, so without this the open would find the file locked.
        store.reset();
        store = OpenOk(path);
    }
}

TEST(PrefsStore, AbsentKeysGiveTheCallersValue) {
    auto store = OpenOk(":memory:");
    EXPECT_FALSE(store->HasKey("money"));
    EXPECT_EQ(store->GetInt("money"), 0);
    EXPECT_EQ(store->GetInt("money", 300), 300);
    EXPECT_EQ(store->GetFloat("fillamount"), 0.0f);
    EXPECT_EQ(store->GetFloat("fillamount", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("tROASx"), "");
    EXPECT_EQ(store->GetString("tROASx", "0"), "0");
    // Zero is also the default of GetInt, so the checks after it use HasKey and a fallback of 300
    // to tell a stored 0 from a missing key.
    store->SetInt("money", 0);
    EXPECT_TRUE(store->HasKey("money"));
    EXPECT_EQ(store->GetInt("money", 300), 0) << "a stored 0 is not absent";
}

TEST(PrefsStore, AnyKeyTextIsStoredAsData) {
    // Quotes and SQL text must end up as plain keys. The explicit length 3 keeps the NUL inside
    // "a\0b"; a store that cut keys at the NUL would merge it with "a", and its value 4 would be
    // overwritten by 5.
    const std::string keys[] = {
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "",
        std::string("a\0b", 3),
        "a",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",  // UTF-8
        "\xff\xfe",                          // not UTF-8
        std::string(5000, 'k'),
    };
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    {
        auto store = OpenOk(path);
        int n = 0;
        for (const std::string& k : keys) store->SetInt(k, ++n);
        store->SetString("text", std::string("x\0y'\"", 5));
        ASSERT_TRUE(store->CommitFrame());
    }
    auto store = OpenOk(path);
    int n = 0;
    for (const std::string& k : keys) EXPECT_EQ(store->GetInt(k, -1), ++n) << k;
    EXPECT_EQ(store->GetString("text"), std::string("x\0y'\"", 5));
    // Eight keys plus "text" make 9; merged or stray entries would change the count.
    EXPECT_EQ(store->values().size(), std::size(keys) + 1);
}

TEST(PrefsStore, DumpListsEveryKeyWithTypeAndValue) {
    auto store = OpenOk(":memory:");
    store->SetInt("coins", 50);
    store->SetFloat("fillamount", 0.1f);
    // JSON has no literal for NaN or the infinities, so the dump is expected to write them as
    // strings while the type stays "float".
    store->SetFloat("odd", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("far", -std::numeric_limits<float>::infinity());
    store->SetString("LastRewardTime", "2026-12-23T03:40:39.1234567+00:00");
    // A lone 0xff is not valid UTF-8 and JSON text must be, so it is expected as the replacement
    // character U+FFFD.
    store->SetString("bytes", "\xff");
    const std::string text = store->DumpJson();
    const auto json = nlohmann::json::parse(text);
    const auto expected = nlohmann::json::parse(R"({
        "LastRewardTime": {"type": "string", "value": "2026-12-23T03:40:39.1234567+00:00"},
        "bytes": {"type": "string", "value": "\ufffd"},
        "coins": {"type": "int", "value": 50},
        "far": {"type": "float", "value": "-Infinity"},
        "fillamount": {"type": "float", "value": 0.1},
        "odd": {"type": "float", "value": "NaN"}
    })");
    // Comparing parsed values ignores key order and spacing. It would also accept 0.100000 for
    // 0.1, which is why the raw text is searched next.
    EXPECT_EQ(json, expected) << text;
    EXPECT_EQ(text.find("0.100000"), std::string::npos) << "floats print in their shortest form";
    EXPECT_EQ(nlohmann::json::parse(OpenOk(":memory:")->DumpJson()), nlohmann::json::object());
}

TEST(PrefsStore, SetPrefArgumentsParseOrSayWhatIsWrong) {
    struct Good {
        const char* arg;
        const char* key;
        PrefValue value;
    };
    // The key ends at the first '=' and the type at the first ':' after it; the rest is the value
    // as it stands. So "a=string:x=y:z" gives key "a" and value "x=y:z", and an empty string value
    // is allowed.
    const Good good[] = {
        {"coins=int:5", "coins", 5},
        {"coins=int:-2147483648", "coins", INT_MIN},
        {"fillamount=float:0.5", "fillamount", 0.5f},
        {"fillamount=float:-1e3", "fillamount", -1000.0f},
        {"LastRewardTime=string:2026-12-23T03:40:39.1234567+00:00", "LastRewardTime",
         std::string("2026-12-23T03:40:39.1234567+00:00")},
        {"a=string:", "a", std::string()},
        {"a=string:x=y:z", "a", std::string("x=y:z")},
    };
    for (const Good& g : good) {
        std::string key, error;
        PrefValue value;
        ASSERT_TRUE(PrefsStore::ParseSetPref(g.arg, key, value, error)) << g.arg << ": " << error;
        EXPECT_EQ(key, g.key);
        EXPECT_EQ(value, g.value) << g.arg;
    }
    struct Bad {
        const char* arg;
        const char* says;
    };
    // 2147483648 is one above INT_MAX and 1e99 is beyond the range of a float: both are refused,
    // not clamped as GetInt does with a large stored float.
    const Bad bad[] = {
        {"coins", "expected KEY=int:N"},
        {"=int:5", "expected KEY=int:N"},
        {"coins=5", "no type"},
        {"coins=long:5", "unknown type \"long\""},
        {"coins=int:", "is not a 32-bit integer"},
        {"coins=int:5x", "is not a 32-bit integer"},
        {"coins=int:2147483648", "is not a 32-bit integer"},
        {"coins=int: 5", "is not a 32-bit integer"},
        {"coins=int:1.5", "is not a 32-bit integer"},
        {"f=float:abc", "is not a float"},
        {"f=float:1e99", "is not a float"},
        {"f=float:", "is not a float"},
    };
    for (const Bad& b : bad) {
        // The key starts with a known text to show that a failed parse leaves the caller's key as
        // it was.
        std::string key = "untouched", error;
        PrefValue value;
        EXPECT_FALSE(PrefsStore::ParseSetPref(b.arg, key, value, error)) << b.arg;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.arg << " -> " << error;
        EXPECT_NE(error.find(b.arg), std::string::npos) << "the message quotes the argument";
        EXPECT_EQ(key, "untouched");
    }
}

TEST(PrefsStore, DefaultPathFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. The optional keeps "not set"
    // apart from "set to empty", so the right state can be put back.
    const std::optional<std::string> saved =
        oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(PrefsStore::DefaultPath(), "/data/home/zelvo-ball/prefs.sqlite3");
    // A relative path is not accepted here, so the result falls back to .local/share under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    EXPECT_EQ(PrefsStore::DefaultPath(), home + "/.local/share/zelvo-ball/prefs.sqlite3");
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(PrefsStore, CreatesItsFolderOnFirstUse) {
    TempFolder dir;
    const std::string path = dir / "a/b/zelvo-ball/prefs.sqlite3";
    {
        auto store = OpenOk(path);
        store->SetInt("coins", 50);
    }  // closing saves what is unsaved
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(OpenOk(path)->GetInt("coins"), 50);
}

TEST(PrefsStore, ASecondOpenOfTheSameFileIsRefused) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    auto first = OpenOk(path);
    first->SetInt("coins", 70);
    PrefsOpenResult second = PrefsStore::Open(path);
    EXPECT_EQ(second.status, PrefsOpenStatus::Locked);
    // A locked file gives no store at all, unlike the Io status, which comes with one that works
    // in memory.
    EXPECT_EQ(second.store, nullptr);
    EXPECT_NE(second.message.find(path), std::string::npos) << second.message;
    EXPECT_NE(second.message.find("another running game"), std::string::npos);
    EXPECT_EQ(first->GetInt("coins"), 70) << "the refused open leaves the first store alone";
    // Closing saves 70 without an explicit flush and frees the file for the next open.
    first.reset();
    EXPECT_EQ(OpenOk(path)->GetInt("coins"), 70);
}

TEST(PrefsStore, UnwritableLocationKeepsValuesInMemoryAndRetries) {
    TempFolder dir;
    // A file stands where the folder must be created.
    WriteFile(dir / "blocked", "not a folder");
    const std::string path = dir / "blocked/prefs.sqlite3";
    // Starts before the open so that a "cannot save" line logged there counts towards the limit of
    // one below.
    LogCapture log;
    PrefsOpenResult r = PrefsStore::Open(path);
    ASSERT_EQ(r.status, PrefsOpenStatus::Io);
    EXPECT_NE(r.message.find(dir / "blocked"), std::string::npos) << r.message;
    ASSERT_NE(r.store, nullptr);
    // Refers into r.store, so it must not be used after the reset near the end.
    PrefsStore& store = *r.store;
    store.SetInt("coins", 60);
    EXPECT_EQ(store.GetInt("coins"), 60);
    EXPECT_FALSE(store.CommitFrame());
    EXPECT_FALSE(store.CommitFrame());
    EXPECT_FALSE(store.saving());
    int failures = 0;
    for (const std::string& line : log.Lines())
        failures += line.find("cannot save") != std::string::npos;
    EXPECT_LE(failures, 1) << "one message per failure, not one per frame";

    std::filesystem::remove(dir / "blocked");
    std::filesystem::create_directory(dir / "blocked");
    // The next commit must save this write together with the coins set while the folder was
    // blocked.
    store.SetInt("skips", 2);
    EXPECT_TRUE(store.CommitFrame());
    EXPECT_TRUE(store.saving());
    EXPECT_TRUE(log.Contains("works again")) << ::testing::PrintToString(log.Lines());
    r.store.reset();
    auto reopened = OpenOk(path);
    EXPECT_EQ(reopened->GetInt("coins"), 60);
    EXPECT_EQ(reopened->GetInt("skips"), 2);
}

}  // namespace
}  // namespace zelvo::engine::test
