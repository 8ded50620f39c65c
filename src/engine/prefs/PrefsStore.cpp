/*
 * Keeps typed preferences in a map that answers reads, and writes changed keys to a SQLite file.
 * Open takes a lock file, checks the database, moves a damaged one aside and loads the rows; after
 * that Set marks keys in dirty_, CommitFrame writes them in one transaction and Flush also syncs
 * them to disk. A failed commit leaves dirty_ as it was, and a null db_ makes the next commit try
 * the open again, so values set meanwhile stay in the map. The connection is opened without
 * SQLite's mutex, so calls must not overlap between threads.
 */
#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

namespace zelvo::engine {
namespace {

// Marks our files, so that another program's database is never taken for a store.
constexpr int kApplicationId = 0x5A4C5642;  // "ZLVB"
// Raising this makes OpenDatabase reject existing files as an unknown version, and OpenFile then
// moves them aside as damaged; no step here converts an older file.
constexpr int kSchemaVersion = 1;
// SQLite keeps this text in sqlite_schema and OpenDatabase compares it exactly, so even a changed
// space makes existing stores count as damaged. STRICT with ANY keeps a value's storage class as
// it was bound, which lets LoadRows check it against `type`: the float 2.0 comes back as REAL, not
// INTEGER.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), value ANY) STRICT, WITHOUT ROWID";
// These numbers are stored in the `type` column and repeated in the CHECK above, so renumbering
// them would misread existing files.
enum TypeCode { kIntCode = 0, kFloatCode = 1, kStringCode = 2 };
// A checkpoint syncs the log and the database file (tens of milliseconds on a slow disk), so
// it is not left to SQLite's automatic one inside a frame's commit: it runs after a flush once
// the log holds this many pages, and inside a frame commit only past the hard limit.
constexpr int kCheckpointAfterFlushPages = 1000;
constexpr int kCheckpointPages = 16000;

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// "prefs.db" gives ".", "/prefs.db" gives "/" and "/data/prefs.db" gives "/data", so the result
// can be opened or created as it stands.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p; new folders are private to the user, as data folders should be.
bool MakeFolders(const std::string& folder, std::string& message) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        message = "cannot create folder " + folder + ": a file of that name is in the way";
        return false;
    }
    // Parents come first, since mkdir creates one level only. The recursion ends at a folder that
    // exists, or at "." or "/", which are their own parents here.
    const std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent, message)) return false;
    // EEXIST is accepted because another process may create the folder between the stat and this
    // call.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        message = "cannot create folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// A new file's directory entry survives a power loss only once the folder itself is synced. This
// is best effort: a folder that cannot be opened or synced is passed over in silence.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The stamp has 16 characters and no separators that would be awkward in a file name. It resolves
// to one second, so OpenFile adds a counter when two names collide.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// The connection reports extended codes, which carry the primary code in their low byte:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT. Other codes count as trouble
// with access, which must not get a file moved aside.
bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// to_chars without a precision gives the fewest digits that read back as the same float.
std::string ShortestFloat(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(f);
}

}  // namespace

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {}

std::string PrefsStore::DefaultPath() {
    std::string base;
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and HOME is tried
    // next. With HOME=/home/u the result is /home/u/.local/share/zelvo-ball/prefs.sqlite3; with
    // neither variable usable it lies under the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        base = std::string(home) + "/.local/share";
    } else {
        base = ".";
    }
    return base + "/zelvo-ball/prefs.sqlite3";
}

// The result holds a store for every status except Locked. After Damaged the store is a new, open
// one; after Io on a file it has no connection, and later commits retry the open.
PrefsOpenResult PrefsStore::Open(const std::string& path) {
    PrefsOpenResult result;
    // SQLite would take an empty name as a request for a temporary database, so the case is
    // reported as a failure and served from memory.
    if (path.empty()) {
        result.status = PrefsOpenStatus::Io;
        result.message = "the preference store path is empty";
        result.store = std::unique_ptr<PrefsStore>(new PrefsStore(kMemory));
        std::string ignored;
        result.store->OpenDatabase(ignored);
        return result;
    }
    auto store = std::unique_ptr<PrefsStore>(new PrefsStore(path));
    std::string message;
    if (path == kMemory) {
        if (store->OpenDatabase(message) != OpenOutcome::Ok) {
            result.status = PrefsOpenStatus::Io;
            result.message = "cannot open an in-memory store: " + message;
        }
        result.store = std::move(store);
        return result;
    }
    switch (store->OpenFile(message, result.movedTo)) {
        case OpenOutcome::Ok:
            break;
        case OpenOutcome::Locked:
            result.status = PrefsOpenStatus::Locked;
            result.message = message;
            return result;
        case OpenOutcome::Damaged:
            result.status = PrefsOpenStatus::Damaged;
            result.message = "the preference store " + path + " was damaged (" + message +
                             "); it was moved to " + result.movedTo + " and a new store started";
            break;
        case OpenOutcome::Io: {
            result.status = PrefsOpenStatus::Io;
            // The file may still be readable (a full disk, a read-only folder): play goes on
            // from the saved progress instead of from nothing.
            std::string readError;
            const bool read = store->ReadOnly(readError);
            result.message = "cannot open the preference store " + path +
                             " for writing: " + message +
                             (read ? "; the saved values were read" : "") +
                             "; progress is kept in memory and saving is retried every frame";
            // Marks the failure as already reported, so that a retry in the next frame that fails
            // with the same message does not log it again.
            store->commitFailing_ = true;
            store->lastFailure_ = message;
            break;
        }
    }
    result.store = std::move(store);
    return result;
}

PrefsStore::OpenOutcome PrefsStore::AcquireLock(std::string& message) {
    // A retry through RetryOpen arrives here with the lock already held. Locking a second
    // descriptor would conflict with our own, since flock ties the lock to the open file and not
    // to the process.
    if (lockFd_ >= 0) return OpenOutcome::Ok;
    const std::string lockPath = path_ + ".lock";
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game ends.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        message = "cannot create the lock file " + lockPath + ": " + std::strerror(errno);
        return OpenOutcome::Io;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            message = "the preference store " + path_ +
                      " is in use by another running game (lock " + lockPath + ")";
            return OpenOutcome::Locked;
        }
        message = "cannot lock " + lockPath + ": " + std::strerror(err);
        return OpenOutcome::Io;
    }
    lockFd_ = fd;
    return OpenOutcome::Ok;
}

PrefsStore::OpenOutcome PrefsStore::OpenFile(std::string& message, std::string& movedTo) {
    if (!MakeFolders(FolderOf(path_), message)) return OpenOutcome::Io;
    // The lock comes before any look at the database, so that the checks and the renames below
    // cannot run while another game has the store open.
    if (OpenOutcome lock = AcquireLock(message); lock != OpenOutcome::Ok) return lock;

    std::string reason;
    const OpenOutcome first = OpenDatabase(reason);
    if (first != OpenOutcome::Damaged) {
        message = reason;
        return first;
    }
    CloseDatabase();
    // Keep the bad file (and its log) for inspection under a name that is never reused.
    std::string target = path_ + ".damaged-" + UtcStamp();
    // With a stamp S the names tried are .damaged-S, .damaged-S-2, .damaged-S-3 and so on. The
    // "-wal" name is tested too, so that an old log is not overwritten.
    for (int n = 2; FileExists(target) || FileExists(target + "-wal"); ++n)
        target = path_ + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    // If the bad file cannot be moved it stays where it is, and the outcome is Io instead of
    // Damaged: no new store is started over it.
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        message = reason + "; moving it to " + target + " failed: " + std::strerror(errno);
        return OpenOutcome::Io;
    }
    // SQLite finds a log by the database's name plus a suffix. Moving the logs under the new name
    // keeps them with the bad file, and keeps the new database from meeting a log that belongs to
    // the old one. The "-shm" file is only an index that SQLite rebuilds from the log, so it is
    // deleted.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string from = path_ + suffix;
        if (FileExists(from)) ::rename(from.c_str(), (target + suffix).c_str());
    }
    ::unlink((path_ + "-shm").c_str());
    movedTo = target;

    std::string again;
    // The second attempt is the last one: even a Damaged result is returned as Io here, so a
    // single call moves at most one database aside.
    if (OpenDatabase(again) != OpenOutcome::Ok) {
        message = reason + "; a new store could not be created either: " + again;
        return OpenOutcome::Io;
    }
    message = reason;
    return OpenOutcome::Damaged;
}

namespace {
// A prepared statement that finalizes itself.
struct StatementDeleter {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Returns null on failure and leaves the error on the connection, where callers read it with
// sqlite3_errmsg or sqlite3_extended_errcode.
Statement PrepareStatement(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return Statement(st);
}

// A query without rows succeeds and leaves `out` as it was, so callers set a default before the
// call.
bool QueryInt(sqlite3* db, const char* sql, long long& out) {
    Statement st = PrepareStatement(db, sql);
    if (!st) return false;
    const int step = sqlite3_step(st.get());
    if (step == SQLITE_ROW) out = sqlite3_column_int64(st.get(), 0);
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

// An empty result has two meanings that only `ok` separates: true for no row, a NULL or an empty
// text, false for a query that failed.
std::string QueryText(sqlite3* db, const char* sql, bool& ok) {
    Statement st = PrepareStatement(db, sql);
    ok = st != nullptr;
    if (!st) return {};
    const int step = sqlite3_step(st.get());
    ok = step == SQLITE_ROW || step == SQLITE_DONE;
    const unsigned char* text = step == SQLITE_ROW ? sqlite3_column_text(st.get(), 0) : nullptr;
    // The text belongs to the statement, so it is copied before `st` finalizes it on return.
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

enum class RowsOutcome { Ok, Damaged, Io };

// Every row of the prefs table into `loaded`; `why` says what is wrong otherwise.
RowsOutcome LoadRows(sqlite3* db, std::map<std::string, PrefValue>& loaded, std::string& why) {
    Statement rows = PrepareStatement(db, "SELECT key, type, value FROM prefs");
    if (!rows) {
        why = std::string("reading the values failed: ") + sqlite3_errmsg(db);
        return IsDamageCode(sqlite3_extended_errcode(db)) ? RowsOutcome::Damaged : RowsOutcome::Io;
    }
    int rc = 0;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* r = rows.get();
        // Read as bytes with a length, so that a key containing a zero byte is kept whole. SQLite
        // may hand out a null pointer for an empty value, which std::string must not receive.
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(r, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(r, 0)));
        const int type = sqlite3_column_int(r, 1);
        const int storage = sqlite3_column_type(r, 2);
        if (type == kIntCode && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(r, 2);
            // SQLite integers have 64 bits. Without this check a stored 2147483648 would be
            // narrowed to -2147483648 and pass for a real value.
            if (v < INT32_MIN || v > INT32_MAX) {
                why = "an int value is out of the 32-bit range";
                return RowsOutcome::Damaged;
            }
            loaded[key] = static_cast<std::int32_t>(v);
        } else if (type == kFloatCode && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite keeps no NaN; we store it as NULL.
            loaded[key] = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                 : static_cast<float>(sqlite3_column_double(r, 2));
        } else if (type == kStringCode && storage == SQLITE_TEXT) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(r, 2));
            loaded[key] =
                std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(r, 2)));
        } else {
            why = "the value of key \"" + key + "\" does not match its type";
            return RowsOutcome::Damaged;
        }
    }
    if (rc != SQLITE_DONE) {
        why = std::string("reading the values failed: ") + sqlite3_errmsg(db);
        return IsDamageCode(sqlite3_extended_errcode(db)) ? RowsOutcome::Damaged : RowsOutcome::Io;
    }
    return RowsOutcome::Ok;
}
}  // namespace

PrefsStore::OpenOutcome PrefsStore::OpenDatabase(std::string& message) {
    // Asked before the open, which may create the file. The answer decides whether the folder is
    // synced at the end.
    const bool fresh = inMemory() || !FileExists(path_);
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when the open fails; it holds the error text
        // and still has to be closed.
        message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseDatabase();
        return OpenOutcome::Io;
    }

    // Classifies the connection's last error: a file that is not a sound store, or trouble
    // reaching the disk.
    auto fail = [this, &message](const std::string& what) {
        // Code and message are copied before CloseDatabase, which destroys the connection that
        // holds them.
        const int code = sqlite3_extended_errcode(db_);
        message = what + ": " + sqlite3_errmsg(db_);
        CloseDatabase();
        return IsDamageCode(code) ? OpenOutcome::Damaged : OpenOutcome::Io;
    };
    auto damaged = [this, &message](const std::string& why) {
        message = why;
        CloseDatabase();
        return OpenOutcome::Damaged;
    };

    // Reads every page of the file (and replays a log left by a crash).
    bool ok = false;
    // A sound file gives the single row "ok"; otherwise the first row describes a problem. An
    // empty verdict means the check gave no answer, so it is handled as a failed read.
    const std::string verdict = QueryText(db_, "PRAGMA quick_check", ok);
    if (!ok || verdict.empty()) return fail("reading the file failed");
    if (verdict != "ok") return damaged("integrity check: " + verdict);

    long long tables = 0, appId = 0, version = 0;
    if (!QueryInt(db_, "SELECT count(*) FROM sqlite_schema", tables) ||
        !QueryInt(db_, "PRAGMA application_id", appId) ||
        !QueryInt(db_, "PRAGMA user_version", version))
        return fail("reading the schema failed");
    // A new or zero-byte file reads as zero in all three, and so does one whose creation was cut
    // short, because CreateSchema sets everything in one transaction. One nonzero number is enough
    // to send the file to the checks below.
    if (tables == 0 && appId == 0 && version == 0) {
        if (!CreateSchema(message)) {
            const int code = sqlite3_extended_errcode(db_);
            CloseDatabase();
            return IsDamageCode(code) ? OpenOutcome::Damaged : OpenOutcome::Io;
        }
    } else {
        if (appId != kApplicationId)
            return damaged("not a preference store of this game (application id " +
                           std::to_string(appId) + ")");
        if (version != kSchemaVersion)
            return damaged("unknown store version " + std::to_string(version));
        // A missing table gives an empty text with `ok` true, so it fails the comparison and
        // counts as damage rather than as a failed read.
        const std::string sql = QueryText(
            db_, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", ok);
        if (!ok) return fail("reading the schema failed");
        if (sql != kCreateTable) return damaged("wrong schema: the table prefs is not ours");
    }

    // Only now that the file is known to be ours may its journal mode change.
    if (!inMemory() && QueryText(db_, "PRAGMA journal_mode=WAL", ok) != "wal")
        return fail("switching to WAL mode failed");

    // Load into a side map first: a bad row must leave the values untouched.
    std::map<std::string, PrefValue> loaded;
    std::string why;
    switch (LoadRows(db_, loaded, why)) {
        case RowsOutcome::Ok:
            break;
        case RowsOutcome::Damaged:
            return damaged(why);
        case RowsOutcome::Io:
            message = why;
            CloseDatabase();
            return OpenOutcome::Io;
    }

    // Drops back from the FULL that CreateSchema may have set: in WAL mode NORMAL syncs at
    // checkpoints and not at each commit, which keeps frame commits short. Prepare has to follow
    // the schema step, since the upsert does not compile without the table.
    if (!Exec("PRAGMA synchronous=NORMAL", message) || !Prepare(message)) {
        CloseDatabase();
        return OpenOutcome::Io;
    }
    // Our hook replaces SQLite's automatic checkpoints (see kCheckpointPages).
    if (!inMemory()) sqlite3_wal_hook(db_, &PrefsStore::OnWalCommit, this);
    MergeLoaded(std::move(loaded));
    if (fresh && !inMemory()) SyncFolder(FolderOf(path_));
    unsynced_ = false;
    return OpenOutcome::Ok;
}

// Joins the rows of a file with values already in memory; read_ tells whether an earlier load
// succeeded. Suppose the file has level 7 and the game set level to 1 while the file was out of
// reach. If no load had succeeded, 7 replaces 1 and the key is no longer dirty; if one had, 1
// stays and is written by the next commit. Keys that the file lacks stay as they are in both
// cases.
void PrefsStore::MergeLoaded(std::map<std::string, PrefValue>&& loaded) {
    for (auto& [key, value] : loaded) {
        if (read_) {
            // Values written by a run that saw the file win over the file's.
            values_.try_emplace(key, std::move(value));
        } else {
            // A run that never saw the file must not replace what it could not see (the
            // level it did not know the player had reached): the file's value wins.
            values_.insert_or_assign(key, std::move(value));
            dirty_.erase(key);
        }
    }
    read_ = true;
}

bool PrefsStore::ReadOnly(std::string& message) {
    if (inMemory() || !FileExists(path_)) return false;
    // A plain read-only connection first; where even that cannot make its shared-memory file
    // (a full disk), the file as it stands (what a clean exit left in it).
    std::string uri = "file:";
    // These three characters have a meaning inside a URI and must be escaped to stay part of the
    // path: "a#b" becomes "a%23b".
    for (const char c : path_) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    // With immutable=1 SQLite takes no locks and reads no log, so values still waiting in a "-wal"
    // file are not seen on this second attempt.
    uri += "?immutable=1";
    for (const std::string& name : {path_, uri}) {
        sqlite3* db = nullptr;
        const int rc =
            sqlite3_open_v2(name.c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
        // Declared inside the loop, so that rows from a failed first attempt do not reach the
        // merge.
        std::map<std::string, PrefValue> loaded;
        std::string why;
        long long appId = 0;
        // The order matters: the id is queried only on a connection that opened, and rows are
        // loaded only from a file that carries our id.
        const bool ours = rc == SQLITE_OK && QueryInt(db, "PRAGMA application_id", appId) &&
                          appId == kApplicationId;
        const bool read = ours && LoadRows(db, loaded, why) == RowsOutcome::Ok;
        message = read ? "" : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        if (read) {
            MergeLoaded(std::move(loaded));
            return true;
        }
    }
    return false;
}

bool PrefsStore::CreateSchema(std::string& message) {
    // Created durably: a new file must not vanish with its first values.
    const std::string script =
        std::string("PRAGMA synchronous=FULL; BEGIN IMMEDIATE; ") + kCreateTable +
        "; PRAGMA application_id=" + std::to_string(kApplicationId) +
        "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (Exec(script.c_str(), message)) return true;
    message = "creating the store failed: " + message;
    return false;
}

// Compiles the statements that Commit runs again and again. The upsert replaces the type along
// with the value, so a key may change from int to string.
bool PrefsStore::Prepare(std::string& message) {
    const struct {
        sqlite3_stmt** target;
        const char* sql;
    } statements[] = {
        {&upsert_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) !=
            SQLITE_OK) {
            // Statements prepared before the failure stay in their members; the caller's
            // CloseDatabase finalizes them.
            message = std::string("preparing statements failed: ") + sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

// Statements are finalized before the connection, since sqlite3_close_v2 keeps a connection alive
// as long as one remains. The pointers are cleared so that the call may be repeated, and a null
// db_ is what tells Commit to reopen.
void PrefsStore::CloseDatabase() {
    for (sqlite3_stmt** st : {&upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefsStore::~PrefsStore() {
    // A destructor must not throw: a failed last write is reported and the rest still closes.
    try {
        // unsynced_ covers the case where all keys were committed by frames but the log has not
        // yet been synced.
        if (!dirty_.empty() || unsynced_) Flush();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prefs: the last changes were not written: %s\n", e.what());
    }
    // The database closes while the lock is still held, so another game cannot open the file
    // during the last write.
    CloseDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock; the lock file stays
}

bool PrefsStore::Exec(const char* sql, std::string& message) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    // SQLite allocated the error text, so it is copied into `message` before it is freed.
    message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    return false;
}

bool PrefsStore::Step(sqlite3_stmt* statement, std::string& message) {
    const int rc = sqlite3_step(statement);
    // Reset at once, on success or failure, so that the statement can run again and does not keep
    // the transaction busy. A reset keeps the bindings, which is why Commit clears them itself.
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    message = sqlite3_errmsg(db_);
    return false;
}

// ---- values ----

const PrefValue* PrefsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool PrefsStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

// Converts a stored float but not a string. NaN has no integer form and gives `absent`; 2.9f gives
// 2 and -2.9f gives -2.
int PrefsStore::GetInt(const std::string& key, int absent) const {
    const PrefValue* v = Find(key);
    if (!v) return absent;
    if (const auto* i = std::get_if<std::int32_t>(v)) return *i;
    if (const auto* f = std::get_if<float>(v)) {
        if (std::isnan(*f)) return absent;
        // INT_MAX has no exact float; the nearest is 2147483648, already one too large. Both
        // limits are therefore tested before the cast, whose result is undefined outside the int
        // range.
        if (*f >= 2147483648.0f) return INT_MAX;
        if (*f <= -2147483648.0f) return INT_MIN;
        return static_cast<int>(*f);  // toward zero
    }
    return absent;
}

float PrefsStore::GetFloat(const std::string& key, float absent) const {
    const PrefValue* v = Find(key);
    if (!v) return absent;
    if (const auto* f = std::get_if<float>(v)) return *f;
    // A float holds integers exactly only up to 16777216, so a stored 16777217 comes back as
    // 16777216.
    if (const auto* i = std::get_if<std::int32_t>(v)) return static_cast<float>(*i);
    return absent;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& absent) const {
    const PrefValue* v = Find(key);
    if (!v) return absent;
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    return absent;
}

void PrefsStore::Set(const std::string& key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Rewriting the same value costs no commit (the level manager rewrites flags often).
        const auto* f = std::get_if<float>(&value);
        // The comparison includes the type: int 1 over float 1.0 is a change and will be written.
        if (it->second == value && !(f && std::isnan(*f))) return;
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    // dirty_ holds keys and not values, so a key set ten times in one frame costs one upsert, with
    // the last value.
    dirty_.insert(key);
}

void PrefsStore::SetInt(const std::string& key, int value) { Set(key, std::int32_t{value}); }
void PrefsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

// ---- commits ----

bool PrefsStore::CommitFrame() {
    // Without a connection the call goes on even when nothing changed, so that the reopen is tried
    // in idle frames too.
    if (dirty_.empty() && db_) return true;
    return Commit(false);
}

bool PrefsStore::Flush() { return Commit(true); }

// Runs the full OpenFile again, with the checks, the move of a damaged file and the merge of its
// rows. An in-memory store has no file to come back to, so it gives up at once.
bool PrefsStore::RetryOpen() {
    if (inMemory() || path_.empty()) return false;
    std::string message, movedTo;
    const OpenOutcome outcome = OpenFile(message, movedTo);
    if (outcome == OpenOutcome::Damaged)
        spdlog::error("prefs: {} was damaged ({}); it was moved to {} and a new store started",
                      path_, message, movedTo);
    if (outcome == OpenOutcome::Ok || outcome == OpenOutcome::Damaged) {
        spdlog::info("prefs: {} is open again; saving resumes", path_);
        return true;
    }
    ReportCommitFailure(message);
    return false;
}

// Retries come every frame, so a failure is logged when it begins or when its message changes, not
// on each repeat. Commit clears the state after a success.
void PrefsStore::ReportCommitFailure(const std::string& message) {
    if (!commitFailing_ || message != lastFailure_) {
        spdlog::error(
            "prefs: cannot save to {}: {}; the values stay in memory and saving is retried "
            "every frame",
            path_, message);
    }
    commitFailing_ = true;
    lastFailure_ = message;
}

// Runs inside SQLite's commit, so it only notes the log's length; Commit decides on a checkpoint
// once its transaction is over. A result other than SQLITE_OK would make the commit report an
// error.
int PrefsStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<PrefsStore*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

// Copies the log into the database file. PASSIVE does not wait for other connections, so it may
// succeed with only part of the log copied.
bool PrefsStore::Checkpoint() {
    int logPages = 0, donePages = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &donePages);
    if (rc != SQLITE_OK) {
        // The values are safe in the log; the database file catches up at a later checkpoint.
        const std::string message = sqlite3_errmsg(db_);
        if (message != lastCheckpointFailure_)
            spdlog::warn("prefs: checkpoint of {} failed: {}", path_, message);
        lastCheckpointFailure_ = message;
        return false;
    }
    lastCheckpointFailure_.clear();
    // Only a fully copied log can be restarted from its beginning. After a partial copy the count
    // stays, so a later commit that reaches the limit tries again.
    if (donePages == logPages) walPages_ = 0;
    return true;
}

bool PrefsStore::Commit(bool durable) {
    // A successful reopen may take keys out of dirty_ through MergeLoaded, so dirty_ is examined
    // only after it.
    if (!db_ && !RetryOpen()) return false;
    std::string message;
    if (dirty_.empty()) {
        if (!durable || !unsynced_ || inMemory()) return true;
        // Nothing new to write, but earlier frames' commits are not yet on the disk: a
        // checkpoint syncs the log and the database.
        if (!Checkpoint()) return false;
        unsynced_ = false;
        return true;
    }

    // FULL makes the COMMIT sync the log before it returns. It has to be set before BEGIN, and if
    // that fails nothing is written, since the caller asked for a durable save.
    if (durable && !Exec("PRAGMA synchronous=FULL", message)) {
        ReportCommitFailure(message);
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock now, so a busy database shows up before any row is
    // sent.
    bool ok = Step(begin_, message);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        // The lookup relies on Set, which stores the value before it marks the key; nothing here
        // removes a key from values_.
        const PrefValue& value = values_.at(key);
        // SQLITE_STATIC makes SQLite use these bytes without a copy. They belong to dirty_ and
        // values_, which do not change until the step is done.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, kIntCode);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert_, 2, kFloatCode);
            if (std::isnan(*f))
                sqlite3_bind_null(upsert_, 3);
            else
                sqlite3_bind_double(upsert_, 3, *f);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert_, 2, kStringCode);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = Step(upsert_, message);
        // Drops the borrowed pointers, which a later Set could leave dangling.
        sqlite3_clear_bindings(upsert_);
    }
    if (ok) ok = Step(commit_, message);
    // Some errors make SQLite roll back by itself, and a failed BEGIN opens no transaction.
    // Autocommit is off only while one is still open, and it must be ended or the next BEGIN would
    // fail.
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Step(rollback_, ignored);
    }
    // Restored after failures as well, and only once the transaction has ended; otherwise later
    // frame commits would go on waiting for the disk.
    if (durable) {
        std::string ignored;
        Exec("PRAGMA synchronous=NORMAL", ignored);
    }
    if (!ok) {
        ReportCommitFailure(message);
        return false;
    }
    // Reached only after a successful COMMIT, so a failed attempt keeps its keys for the next
    // frame.
    dirty_.clear();
    // A durable commit also covers earlier frames, because syncing the log includes the commits
    // already in it.
    unsynced_ = !durable && !inMemory();
    // With 1500 pages in the log, a Flush starts a checkpoint and a frame commit does not; a frame
    // commit does so from 16000 pages. Its result is not needed, as the values are already
    // committed to the log.
    if (walPages_ >= (durable ? kCheckpointAfterFlushPages : kCheckpointPages)) Checkpoint();
    if (commitFailing_) {
        spdlog::info("prefs: saving to {} works again", path_);
        commitFailing_ = false;
        lastFailure_.clear();
    }
    return true;
}

// ---- tools ----

std::string PrefsStore::DumpJson() const {
    // Built from the values in memory, so changes not yet committed are included. ordered_json
    // keeps "type" in front of "value".
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        nlohmann::ordered_json entry;
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entry["type"] = "int";
            entry["value"] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            entry["type"] = "float";
            // JSON has no literal for NaN or the infinities, so they are written as strings;
            // "type" still says float.
            if (std::isnan(*f))
                entry["value"] = "NaN";
            else if (std::isinf(*f))
                entry["value"] = *f > 0 ? "Infinity" : "-Infinity";
            else  // the float's shortest form, so 0.1f prints as 0.1
                entry["value"] = std::strtod(ShortestFloat(*f).c_str(), nullptr);
        } else {
            entry["type"] = "string";
            entry["value"] = std::get<std::string>(value);
        }
        out[key] = std::move(entry);
    }
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Splits at the first '=' and then at the first ':' after it, so the text may contain both:
// "name=string:a:b=c" gives the key "name" and the value "a:b=c". `key` and `value` are assigned
// only once the input has passed, so an error leaves them untouched.
bool PrefsStore::ParseSetPref(const std::string& arg, std::string& key, PrefValue& value,
                              std::string& error) {
    const std::string form = "expected KEY=int:N, KEY=float:X or KEY=string:TEXT";
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "--set-pref \"" + arg + "\": " + form;
        return false;
    }
    const std::string rest = arg.substr(eq + 1);
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos) {
        error = "--set-pref \"" + arg + "\": no type before the value; " + form;
        return false;
    }
    const std::string type = rest.substr(0, colon);
    const std::string text = rest.substr(colon + 1);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (type == "int") {
        std::int32_t v = 0;
        auto [end, ec] = std::from_chars(first, last, v);
        // from_chars stops at the first character it cannot use and still reports success, so
        // `end` is compared with `last`: "12x" is refused. 2147483648 fails through `ec` as out of
        // range.
        if (text.empty() || ec != std::errc() || end != last) {
            error = "--set-pref \"" + arg + "\": \"" + text + "\" is not a 32-bit integer";
            return false;
        }
        value = v;
    } else if (type == "float") {
        float v = 0.0f;
        auto [end, ec] = std::from_chars(first, last, v);
        if (text.empty() || ec != std::errc() || end != last) {
            error = "--set-pref \"" + arg + "\": \"" + text + "\" is not a float";
            return false;
        }
        value = v;
    } else if (type == "string") {
        value = text;
    } else {
        error = "--set-pref \"" + arg + "\": unknown type \"" + type + "\"; " + form;
        return false;
    }
    key = arg.substr(0, eq);
    return true;
}

}  // namespace zelvo::engine
