#pragma once
// The preference store: typed values (32-bit int, 32-bit float, string) by key in an in-memory
// map that every read sees at once, kept in one SQLite table in WAL mode. Changed keys are
// committed in one transaction per frame (synchronous NORMAL, so a crash loses at most the
// frame being played and never corrupts the file); Flush commits at once with synchronous
// FULL, durable even across a power loss. An exclusive lock on "<path>.lock" keeps a second
// running game off the same file.
//
// Type rule: a key holds one value of one type, the type of its last write. A numeric read of
// the other numeric type converts: int to float gives the nearest float (exact up to 2^24 in
// magnitude), float to int rounds toward zero and saturates at the int range (NaN gives the
// absent value). A numeric read of a string key, or a string read of a number key, gives the
// caller's absent value.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace zelvo::engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;

enum class PrefsOpenStatus {
    Ok,
    Locked,   // another process holds the store; no store is returned
    Damaged,  // the file was not a valid store: moved aside, a fresh store is open
    Io,       // the file cannot be opened or created: values live in memory, retried per commit
};

class PrefsStore;

struct PrefsOpenResult {
    PrefsOpenStatus status = PrefsOpenStatus::Ok;
    std::string message;                // what went wrong and where; empty when Ok
    std::string movedTo;                // Damaged: the path the damaged file was moved to
    std::unique_ptr<PrefsStore> store;  // null only when Locked
};

class PrefsStore {
public:
    static constexpr const char* kMemory = ":memory:";

    // Opens (creating it and its folder when missing) the store at `path`, or an in-memory
    // store for ":memory:".
    static PrefsOpenResult Open(const std::string& path);
    // $XDG_DATA_HOME/zelvo-ball/prefs.sqlite3, with ~/.local/share when XDG_DATA_HOME is unset
    // or not absolute.
    static std::string DefaultPath();
    // "KEY=int:5", "KEY=float:0.5", "KEY=string:text" (the text may be empty or hold '=');
    // false with `error` saying what is wrong.
    static bool ParseSetPref(const std::string& arg, std::string& key, PrefValue& value,
                             std::string& error);

    ~PrefsStore();  // flushes what is still unsaved
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key, int absent = 0) const;
    float GetFloat(const std::string& key, float absent = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& absent = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void Set(const std::string& key, PrefValue value);
    bool HasKey(const std::string& key) const;
    const PrefValue* Find(const std::string& key) const;
    const std::map<std::string, PrefValue>& values() const { return values_; }

    // End of frame: every key changed since the last commit, in one transaction.
    // False when the commit failed (the values stay in memory and are retried next time).
    bool CommitFrame();
    // Commits now and makes every earlier write durable.
    bool Flush();

    // Every key with its type and value, as one JSON object sorted by key:
    // {"coins":{"type":"int","value":50}, ...}. Non-finite floats are written as the strings
    // "NaN", "Infinity" and "-Infinity".
    std::string DumpJson() const;

    const std::string& path() const { return path_; }
    bool inMemory() const { return path_ == kMemory; }
    // False while the file cannot be written (values are kept in memory meanwhile).
    bool saving() const { return db_ != nullptr && !commitFailing_; }
    std::size_t unsavedCount() const { return dirty_.size(); }

private:
    explicit PrefsStore(std::string path);
    enum class OpenOutcome { Ok, Locked, Damaged, Io };
    OpenOutcome OpenFile(std::string& message, std::string& movedTo);
    OpenOutcome OpenDatabase(std::string& message);
    // Reads the file's values without writing anything (when it cannot be opened for writing).
    bool ReadOnly(std::string& message);
    void MergeLoaded(std::map<std::string, PrefValue>&& loaded);
    OpenOutcome AcquireLock(std::string& message);
    bool CreateSchema(std::string& message);
    bool Prepare(std::string& message);
    void CloseDatabase();
    bool Commit(bool durable);
    bool Exec(const char* sql, std::string& message);
    bool Step(sqlite3_stmt* statement, std::string& message);
    bool RetryOpen();
    void ReportCommitFailure(const std::string& message);
    bool Checkpoint();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::string path_;
    std::map<std::string, PrefValue> values_;
    std::unordered_set<std::string> dirty_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    int lockFd_ = -1;
    bool unsynced_ = false;       // commits since the last durable point
    int walPages_ = 0;            // pages in the log since its last checkpoint
    bool commitFailing_ = false;  // the last commit failed; cleared by the next success
    bool read_ = false;           // the file's values have been read into values_
    std::string lastFailure_;     // logged once per failure streak
    std::string lastCheckpointFailure_;
};

}  // namespace zelvo::engine
