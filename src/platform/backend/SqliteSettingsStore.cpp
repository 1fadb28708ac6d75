// SQLite settings store: per-frame transactions, background checkpoints, a log kept small, and the open
// path that inspects what is on disk before anything may write to it (see SqliteStoreFiles for the files).
#include "platform/backend/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/BitCast.h"
#include "platform/Threads.h"
#include "platform/backend/DataDirLock.h"
#include "platform/backend/SqliteStoreFiles.h"
#include "platform/backend/WebPage.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kSchemaVersion = 1;
// The checkpointer wakes after this many commits, or after kCheckpointPeriod with at least one.
constexpr int kCheckpointEveryCommits = 200;
constexpr auto kCheckpointPeriod = std::chrono::seconds(1);
// Used only while opening and closing, when another process (the settings tool) may hold the write lock
// briefly.
constexpr int kOpenBusyTimeoutMs = 2000;
// Bytes of log past which a commit folds it into the file and makes it start over. At 60 frames a second
// the background checkpoints keep it far below this; runs faster than real time, where a checkpoint never
// catches up with the commits, reach it. Also the size SQLite trims the log file to when it starts over.
constexpr std::int64_t kWalLimitBytes = 512 << 10;
// Longest a commit waits for a checkpoint to end, and only when the log is far past its limit.
constexpr int kCatchUpWaitMs = 500;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

StmtPtr Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return StmtPtr(stmt);
}

// Steps a statement that returns no rows and resets it for the next use.
int Run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

// Why an open failed: the file is not a store we can read (set it aside and start fresh), or the place
// cannot be used at all (give up; moving the file would not help).
enum class Failure { None, Unreadable, Unusable };

struct Problem {
    Failure kind = Failure::None;
    std::string what;
    explicit operator bool() const { return kind != Failure::None; }
};

Problem Unreadable(std::string what) {
    return {Failure::Unreadable, std::move(what)};
}

Problem FromSqlite(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
    std::string what = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {damaged ? Failure::Unreadable : Failure::Unusable, std::move(what)};
}

Problem Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FromSqlite(db, rc);
    return {};
}

Problem QuickCheck(sqlite3* db) {
    const StmtPtr check = Prepare(db, "PRAGMA quick_check");
    if (!check) return FromSqlite(db, sqlite3_errcode(db));
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return FromSqlite(db, rc);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string result = text ? text : "";
    if (result == "ok") return {};
    // The report is a list of lines, one per fault; the first real one is enough for a one-line warning.
    std::vector<std::string> faults;
    std::size_t start = 0;
    while (start <= result.size()) {
        std::size_t end = result.find('\n', start);
        if (end == std::string::npos) end = result.size();
        const std::string line = result.substr(start, end - start);
        if (!line.empty() && line.rfind("***", 0) != 0) faults.push_back(line);
        start = end + 1;
    }
    if (faults.empty()) faults.push_back("unknown fault");
    std::string what = "integrity check failed: " + faults.front();
    if (faults.size() > 1) what += " (and " + std::to_string(faults.size() - 1) + " more)";
    return Unreadable(what);
}

Problem UseWriteAheadLog(sqlite3* db, Log& log) {
    const StmtPtr mode = Prepare(db, "PRAGMA journal_mode=WAL");
    if (!mode) return FromSqlite(db, sqlite3_errcode(db));
    const int rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) return FromSqlite(db, rc);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    const std::string result = text ? text : "";
    if (result != "wal") {
        // Still durable, only each commit is dearer; not worth refusing to run.
        log.Warning("settings.db cannot use a write-ahead log (journal mode " + result +
                    "); saving will be slower");
    }
    // NORMAL is enough with a WAL: a commit is in the OS's hands when it returns, so a killed process loses
    // nothing; only a power cut can lose the last frames. Checkpoints are ours (see the checkpointer).
    if (Problem p = Exec(db, "PRAGMA synchronous=NORMAL")) return p;
    if (Problem p = Exec(db, ("PRAGMA journal_size_limit=" + std::to_string(kWalLimitBytes)).c_str()))
        return p;
    return Exec(db, "PRAGMA wal_autocheckpoint=0");
}

// Rolls back on scope exit unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) {}
    ~Transaction() {
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Problem Begin() {
        Problem p = Exec(db_, "BEGIN IMMEDIATE");
        open_ = !p;
        return p;
    }
    Problem Commit() {
        Problem p = Exec(db_, "COMMIT");
        if (!p) open_ = false;
        return p;
    }

private:
    sqlite3* db_;
    bool open_ = false;
};

std::set<std::string> TableNames(sqlite3* db, Problem& problem) {
    std::set<std::string> names;
    const StmtPtr list = Prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!list) {
        problem = FromSqlite(db, sqlite3_errcode(db));
        return names;
    }
    int rc;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0));
        if (name) names.insert(name);
    }
    if (rc != SQLITE_DONE) problem = FromSqlite(db, rc);
    return names;
}

Problem CreateSchema(sqlite3* db) {
    if (Problem p = Exec(db, "CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID"))
        return p;
    // WITHOUT ROWID keeps one b-tree, so a commit of a frame usually rewrites a single page. An int row keeps
    // its value in ivalue; a float row keeps it in fvalue and its bit pattern in ivalue (see StoredFloat).
    if (Problem p =
            Exec(db,
                 "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL CHECK (type IN (0, 1)),"
                 " ivalue INTEGER, fvalue REAL) WITHOUT ROWID"))
        return p;
    return {};
}

Problem CheckSchema(sqlite3* db, const std::set<std::string>& tables) {
    if (!tables.contains("meta") || !tables.contains("settings")) return Unreadable("unknown schema");
    const StmtPtr version = Prepare(db, "SELECT value FROM meta WHERE key = ?1");
    if (!version) return Unreadable("unknown schema");
    sqlite3_bind_text(version.get(), 1, "schema_version", -1, SQLITE_STATIC);
    const int rc = sqlite3_step(version.get());
    if (rc != SQLITE_ROW) {
        if (rc == SQLITE_DONE) return Unreadable("no schema version");
        return FromSqlite(db, rc);
    }
    if (sqlite3_column_type(version.get(), 0) != SQLITE_INTEGER) return Unreadable("unknown schema version");
    const std::int64_t found = sqlite3_column_int64(version.get(), 0);
    if (found != kSchemaVersion) return Unreadable("unknown schema version " + std::to_string(found));
    if (!Prepare(db, "SELECT key, type, ivalue, fvalue FROM settings")) return Unreadable("unknown schema");
    return {};
}

// Creates or validates the tables, and writes the version either way so that a store we cannot write to is
// found now rather than at the first commit.
Problem EnsureSchema(sqlite3* db) {
    Transaction tx(db);
    if (Problem p = tx.Begin()) return p;
    Problem problem;
    const std::set<std::string> tables = TableNames(db, problem);
    if (problem) return problem;
    if (tables.empty()) {
        problem = CreateSchema(db);
    } else {
        problem = CheckSchema(db, tables);
    }
    if (problem) return problem;
    const StmtPtr stamp = Prepare(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)");
    if (!stamp) return FromSqlite(db, sqlite3_errcode(db));
    sqlite3_bind_text(stamp.get(), 1, "schema_version", -1, SQLITE_STATIC);
    sqlite3_bind_int64(stamp.get(), 2, kSchemaVersion);
    if (const int rc = sqlite3_step(stamp.get()); rc != SQLITE_DONE) return FromSqlite(db, rc);
    return tx.Commit();
}

// fvalue is the readable copy, but REAL turns -0.0 into 0 and NaN into NULL, so ivalue keeps the float's bits
// too. The bits win only while they agree with fvalue, so a value edited by hand in fvalue still counts.
// Nothing when fvalue holds no number a float can hold (text, a blob, 1e300).
std::optional<float> StoredFloat(sqlite3_stmt* row) {
    float readable = std::numeric_limits<float>::quiet_NaN();
    switch (sqlite3_column_type(row, 3)) {
        case SQLITE_NULL:
            break;
        case SQLITE_FLOAT:
        case SQLITE_INTEGER: {
            const double d = sqlite3_column_double(row, 3);
            // Out-of-range double-to-float conversion is undefined; only a hand-edited file can hold one.
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
            readable = static_cast<float>(d);
            break;
        }
        default:
            return std::nullopt;
    }
    if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return readable;
    const std::int64_t bits = sqlite3_column_int64(row, 2);
    if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return readable;
    const float exact = BitCast<float>(static_cast<std::uint32_t>(bits));
    const bool agree = exact == readable || (std::isnan(exact) && std::isnan(readable));
    return agree ? exact : readable;
}

// A row's value, or nothing when its cells do not hold a value of the type the row names: never a clamp or
// a zero in its place.
std::optional<StoredValue> RowValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    const std::int64_t type = sqlite3_column_int64(row, 1);
    if (type == static_cast<int>(StoredValue::Type::Int)) {
        if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return std::nullopt;
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return StoredValue::Int(static_cast<std::int32_t>(v));
    }
    if (type == static_cast<int>(StoredValue::Type::Float)) {
        const std::optional<float> f = StoredFloat(row);
        if (!f) return std::nullopt;
        return StoredValue::Float(*f);
    }
    return std::nullopt;
}

std::string RowKey(sqlite3_stmt* row) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 0));
    const int bytes = sqlite3_column_bytes(row, 0);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

struct Rows {
    StoredMap values;
    std::vector<std::string> unreadable;  // keys whose cells hold no value of their type
    Problem problem;                      // the scan stopped early (a damaged page)
};

Rows ReadRows(sqlite3* db) {
    Rows rows;
    const StmtPtr all = Prepare(db, "SELECT key, type, ivalue, fvalue FROM settings");
    if (!all) {
        rows.problem = FromSqlite(db, sqlite3_errcode(db));
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        std::string key = RowKey(all.get());
        if (const auto value = RowValue(all.get())) {
            rows.values.insert_or_assign(std::move(key), *value);
        } else {
            rows.unreadable.push_back(std::move(key));
        }
    }
    if (rc != SQLITE_DONE) rows.problem = FromSqlite(db, rc);
    return rows;
}

// What a look at a store file found, without writing to it.
struct Inspection {
    Problem problem;  // none: a readable store of ours, or an empty database
    Rows rows;        // what could be read, even when there is a problem
};

Inspection Inspect(const fs::path& file, bool readOnly) {
    Inspection found;
    sqlite3* raw = nullptr;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    const DbPtr db(raw);
    if (rc != SQLITE_OK) {
        found.problem = FromSqlite(raw, rc);
        return found;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    // Closing would fold whatever log is beside the file into it: a look must leave the file as it was.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!readOnly && sqlite3_db_readonly(raw, "main") == 1) {
        found.problem = {Failure::Unusable, "the file is read-only"};
        return found;
    }
    const Problem integrity = QuickCheck(raw);
    if (integrity.kind == Failure::Unusable) {
        found.problem = integrity;
        return found;
    }
    Problem listing;
    const std::set<std::string> tables = TableNames(raw, listing);
    if (listing) {
        found.problem = integrity ? integrity : listing;
        return found;
    }
    if (tables.empty()) {
        found.problem = integrity;
        return found;
    }
    if (Problem schema = CheckSchema(raw, tables)) {
        found.problem = integrity ? integrity : schema;
        return found;
    }
    found.rows = ReadRows(raw);
    found.problem = integrity ? integrity : found.rows.problem;
    return found;
}

struct Opened {
    DbPtr db;
    Problem problem;
};

Opened OpenForWriting(const fs::path& file, Log& log) {
    sqlite3* raw = nullptr;
    // NOMUTEX: each connection stays on one thread (the checkpointer has its own).
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return {nullptr, FromSqlite(raw, rc)};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    // SQLite quietly falls back to read-only when the file is not writable.
    if (sqlite3_db_readonly(raw, "main") == 1) return {nullptr, {Failure::Unusable, "the file is read-only"}};
    if (Problem p = UseWriteAheadLog(raw, log)) return {nullptr, std::move(p)};
    if (Problem p = EnsureSchema(raw)) return {nullptr, std::move(p)};
    return {std::move(db), {}};
}

void RemoveDraft(const fs::path& draft) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(draft.string() + suffix, ec);
}

// A new store is made whole under another name (write-ahead log on, tables made) and only then renamed into
// place: a process killed meanwhile leaves no half-made settings.db with a hot journal, which a read-only
// look (the settings tool) cannot roll back. A draft such a kill left behind holds nothing and is removed.
Problem CreateStore(const fs::path& file, Log& log) {
    const fs::path draft = file.string() + ".new";
    RemoveDraft(draft);
    {
        Opened made = OpenForWriting(draft, log);
        if (made.problem) {
            made.db.reset();
            RemoveDraft(draft);
            return made.problem;
        }
    }  // closed, so the draft's log is folded in and gone
    std::error_code ec;
    fs::rename(draft, file, ec);
    if (ec) {
        RemoveDraft(draft);
        return {Failure::Unusable, "cannot put the new store in place: " + ec.message()};
    }
    return {};
}

Opened OpenForReading(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return {nullptr, FromSqlite(raw, rc)};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return {std::move(db), {}};
}

Problem CreateAsideTable(sqlite3* db) {
    // Rows kept exactly as they were stored, cells and all, for a person to look at or restore by hand.
    return Exec(db, "CREATE TABLE IF NOT EXISTS aside(key, type, ivalue, fvalue, reason TEXT, at INTEGER)");
}

// Moves the rows of these keys (compared byte for byte, whatever their storage class) into the aside table.
Problem MoveRowsAside(sqlite3* db, const std::vector<std::string>& keys, const std::string& reason) {
    Transaction tx(db);
    if (Problem p = tx.Begin()) return p;
    if (Problem p = CreateAsideTable(db)) return p;
    const StmtPtr copy = Prepare(db,
                                 "INSERT INTO aside SELECT key, type, ivalue, fvalue, ?2, ?3 FROM settings "
                                 "WHERE CAST(key AS BLOB) = ?1");
    const StmtPtr drop = Prepare(db, "DELETE FROM settings WHERE CAST(key AS BLOB) = ?1");
    if (!copy || !drop) return FromSqlite(db, sqlite3_errcode(db));
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    for (const std::string& key : keys) {
        sqlite3_bind_blob64(copy.get(), 1, key.data(), key.size(), SQLITE_STATIC);
        sqlite3_bind_text(copy.get(), 2, reason.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(copy.get(), 3, now);
        if (const int rc = Run(copy.get()); rc != SQLITE_DONE) return FromSqlite(db, rc);
        sqlite3_bind_blob64(drop.get(), 1, key.data(), key.size(), SQLITE_STATIC);
        if (const int rc = Run(drop.get()); rc != SQLITE_DONE) return FromSqlite(db, rc);
    }
    return tx.Commit();
}

void BindValue(sqlite3_stmt* up, const std::string& key, const StoredValue& value) {
    sqlite3_bind_text64(up, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(up, 2, static_cast<int>(value.type));
    if (value.type == StoredValue::Type::Int) {
        sqlite3_bind_int(up, 3, value.i);
        sqlite3_bind_null(up, 4);
    } else {
        sqlite3_bind_int64(up, 3, BitCast<std::uint32_t>(value.f));
        sqlite3_bind_double(up, 4, static_cast<double>(value.f));
    }
}

constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, ivalue, fvalue) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO "
    "UPDATE SET type = excluded.type, ivalue = excluded.ivalue, fvalue = excluded.fvalue";

Problem StoreAll(sqlite3* db, const StoredMap& values) {
    Transaction tx(db);
    if (Problem p = tx.Begin()) return p;
    const StmtPtr up = Prepare(db, kUpsert);
    if (!up) return FromSqlite(db, sqlite3_errcode(db));
    for (const auto& [key, value] : values) {
        BindValue(up.get(), key, value);
        if (const int rc = Run(up.get()); rc != SQLITE_DONE) return FromSqlite(db, rc);
    }
    return tx.Commit();
}

std::string KeyList(const std::vector<std::string>& keys) {
    std::string list;
    for (std::size_t k = 0; k < keys.size() && k < 8; ++k) list += (k ? ", " : "") + keys[k];
    if (keys.size() > 8) list += ", ...";
    return list;
}

int WalHook(void* self, sqlite3*, const char*, int frames);

class SqliteSettingsStore final : public SettingsStore {
public:
    SqliteSettingsStore(DbPtr db, const fs::path& file, Log& log, DataDirLock lock, bool readOnly);
    ~SqliteSettingsStore() override { Close(); }
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    StoredMap LoadAll() override;
    bool Commit(std::span<const std::pair<std::string, StoredValue>> writes) override;
    bool Clear() override;
    bool SetAside(std::string_view key, std::string_view reason) override;
    void Close() override;
    std::string LastError() const override { return lastError_; }

    void NoteLogFrames(int frames) { logFrames_ = frames; }

private:
    bool Begin() { return Note(Run(begin_.get())) == SQLITE_DONE; }
    bool Finish() {
        if (Note(Run(commit_.get())) == SQLITE_DONE) return true;
        Run(rollback_.get());
        return false;
    }
    bool Abort() {
        Run(rollback_.get());
        return false;
    }
    int Note(int rc) {
        if (rc != SQLITE_DONE && rc != SQLITE_ROW && rc != SQLITE_OK) lastError_ = sqlite3_errstr(rc);
        return rc;
    }
    void StartCheckpointer(const fs::path& file);
    void CheckpointLoop(DbPtr checkpointDb);
    void NoteCommit();
    void KeepLogSmall();

    DbPtr db_;
    StmtPtr begin_, commit_, rollback_, upsert_, clear_, loadAll_;
    Log* log_;
    DataDirLock lock_;
    bool readOnly_;
    bool closed_ = false;
    std::string lastError_;
    // Frames in the log after the last commit, from SQLite's WAL hook; a page and a small header each.
    int logFrames_ = 0;
    int logFrameLimit_ = 0;

    std::thread checkpointer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;  // guarded by mutex_
    std::atomic<int> commitsSinceCheckpoint_{0};
    // Set while a commit waits to fold the log in itself; the checkpointer leaves the log alone meanwhile.
    std::atomic<bool> catchingUp_{false};
    // Held by the checkpointer while it checkpoints; a commit far past the limit waits on it (see
    // KeepLogSmall).
    std::mutex checkpointRunning_;
    // Set by the checkpointer, reported by the main thread: the log is not thread-safe.
    std::atomic<int> checkpointError_{SQLITE_OK};
    bool checkpointErrorReported_ = false;
};

int WalHook(void* self, sqlite3*, const char*, int frames) {
    static_cast<SqliteSettingsStore*>(self)->NoteLogFrames(frames);
    return SQLITE_OK;
}

SqliteSettingsStore::SqliteSettingsStore(DbPtr db, const fs::path& file, Log& log, DataDirLock lock,
                                         bool readOnly)
    : db_(std::move(db)), log_(&log), lock_(std::move(lock)), readOnly_(readOnly) {
    sqlite3* d = db_.get();
    loadAll_ = Prepare(d, "SELECT key, type, ivalue, fvalue FROM settings");
    if (readOnly_) return;
    begin_ = Prepare(d, "BEGIN IMMEDIATE");
    commit_ = Prepare(d, "COMMIT");
    rollback_ = Prepare(d, "ROLLBACK");
    upsert_ = Prepare(d, kUpsert);
    clear_ = Prepare(d, "DELETE FROM settings");
    if (!begin_ || !commit_ || !rollback_ || !upsert_ || !clear_ || !loadAll_) {
        log_->Warning(std::string("settings store statements failed to prepare: ") + sqlite3_errmsg(d));
    }
    int pageSize = 4096;
    if (const StmtPtr page = Prepare(d, "PRAGMA page_size"); page && sqlite3_step(page.get()) == SQLITE_ROW)
        pageSize = std::max(512, sqlite3_column_int(page.get(), 0));
    logFrameLimit_ = static_cast<int>(kWalLimitBytes / (pageSize + 24));
    sqlite3_wal_hook(d, WalHook, this);
    // A frame never waits on another process's lock: a busy commit fails and the front retries next frame.
    sqlite3_busy_timeout(d, 0);
    StartCheckpointer(file);
}

void SqliteSettingsStore::StartCheckpointer(const fs::path& file) {
    // No thread to checkpoint on: the commits keep the log small themselves (KeepLogSmall).
    if (!kThreadsAvailable) return;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbPtr checkpointDb(raw);
    // A connection that has read nothing has not opened the log yet, and its checkpoints silently do nothing.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Commits still keep the log small themselves (KeepLogSmall), only less often off the frame.
        log_->Warning(std::string("settings checkpointer could not start (") + sqlite3_errstr(rc) +
                      "); the log is folded in by the commits");
        return;
    }
    try {
        checkpointer_ =
            std::thread([this, db = std::move(checkpointDb)]() mutable { CheckpointLoop(std::move(db)); });
    } catch (const std::system_error&) {
        log_->Warning(
            "settings checkpointer could not start (no thread); the log is folded in by the commits");
    }
}

void SqliteSettingsStore::CheckpointLoop(DbPtr checkpointDb) {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, kCheckpointPeriod,
                       [&] { return stop_ || commitsSinceCheckpoint_.load() >= kCheckpointEveryCommits; });
        if (stop_) break;
        if (commitsSinceCheckpoint_.exchange(0) == 0) continue;
        lock.unlock();
        {
            const std::lock_guard running(checkpointRunning_);
            if (!catchingUp_.load()) {
                // PASSIVE takes no lock a writer needs, so commits on the main thread go on meanwhile.
                const int rc = sqlite3_wal_checkpoint_v2(checkpointDb.get(), nullptr,
                                                         SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) checkpointError_.store(rc);
            }
        }
        lock.lock();
    }
}

void SqliteSettingsStore::NoteCommit() {
    KeepLogSmall();
    web::StoreChanged();  // in the browser the files reach IndexedDB soon after
    if (!checkpointer_.joinable()) return;
    if (commitsSinceCheckpoint_.fetch_add(1, std::memory_order_relaxed) + 1 == kCheckpointEveryCommits) {
        // The checkpointer holds the mutex only around its wait, so this never waits on a checkpoint.
        const std::lock_guard lock(mutex_);
        wake_.notify_one();
    }
    const int error = checkpointError_.load(std::memory_order_relaxed);
    if (error != SQLITE_OK && !checkpointErrorReported_) {
        checkpointErrorReported_ = true;
        log_->Warning(std::string("settings checkpoint failed: ") + sqlite3_errstr(error));
    }
}

// The log only starts over when a checkpoint has copied all of it before the next commit begins. Commits
// faster than real time always land inside the background checkpoint, so past the limit the commit's own
// connection folds in the rest (little is left by then) and makes the next commit start the log over; that
// commit trims the file to the limit (journal_size_limit). Not to zero: on a full disk the space the log
// keeps is what lets saving go on. Busy (the checkpointer or a reader is at it) means the next commit tries
// again; it never waits.
void SqliteSettingsStore::KeepLogSmall() {
    if (logFrames_ <= logFrameLimit_) return;
    // Four times past the limit only commits by the thousand a second get: there this one waits for the
    // checkpointer's last checkpoint to end, so the log cannot grow on.
    const bool wait = logFrames_ > 4 * logFrameLimit_;
    int rc = SQLITE_BUSY;
    if (wait) {
        // A checkpoint under way holds SQLite's checkpoint lock, which no busy handler waits for.
        const std::lock_guard running(checkpointRunning_);
        sqlite3_busy_timeout(db_.get(), kCatchUpWaitMs);
        rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        sqlite3_busy_timeout(db_.get(), 0);
    } else {
        rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        logFrames_ = 0;
        catchingUp_.store(false);
    } else {
        // Commits this fast keep the checkpointer at work nearly all the time, and its lock makes this one
        // busy: it stands aside until this catch-up has run.
        catchingUp_.store(true);
    }
}

StoredMap SqliteSettingsStore::LoadAll() {
    StoredMap all;
    if (closed_ || !loadAll_) return all;
    sqlite3_stmt* row = loadAll_.get();
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (const auto value = RowValue(row)) {
            all.insert_or_assign(RowKey(row), *value);
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE)
        log_->Warning(std::string("settings could not all be read: ") + sqlite3_errmsg(db_.get()));
    sqlite3_reset(row);
    // Only a read-only store can still hold such rows: a writable one moved them aside when it opened.
    if (skipped > 0)
        log_->Warning(std::to_string(skipped) +
                      " stored settings do not hold a value of their type; ignored");
    return all;
}

bool SqliteSettingsStore::Commit(std::span<const std::pair<std::string, StoredValue>> writes) {
    if (closed_ || !upsert_) {
        lastError_ = readOnly_ ? "the store is open for reading only" : "the store is closed";
        return false;
    }
    if (writes.empty()) return true;
    if (!Begin()) return false;
    sqlite3_stmt* up = upsert_.get();
    for (const auto& [key, value] : writes) {
        BindValue(up, key, value);
        if (Note(Run(up)) != SQLITE_DONE) return Abort();
    }
    if (!Finish()) return false;
    NoteCommit();
    return true;
}

bool SqliteSettingsStore::Clear() {
    if (closed_ || !clear_) return false;
    if (!Begin()) return false;
    if (Note(Run(clear_.get())) != SQLITE_DONE) return Abort();
    if (!Finish()) return false;
    NoteCommit();
    return true;
}

bool SqliteSettingsStore::SetAside(std::string_view key, std::string_view reason) {
    if (closed_ || readOnly_) return false;
    if (Problem p = MoveRowsAside(db_.get(), {std::string(key)}, std::string(reason))) {
        lastError_ = p.what;
        return false;
    }
    NoteCommit();
    return true;
}

void SqliteSettingsStore::Close() {
    if (closed_) return;
    closed_ = true;
    if (checkpointer_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        checkpointer_.join();
    }
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    clear_.reset();
    loadAll_.reset();
    if (!readOnly_) {
        // Fold the log into the file and empty it, so the next start reads one file and recovers nothing.
        sqlite3_busy_timeout(db_.get(), kOpenBusyTimeoutMs);
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    db_.reset();
    lock_ = DataDirLock();
}

OpenResult Fail(std::string error) {
    return {nullptr, std::move(error)};
}

// For the tool's list and get: read what is there, change nothing, with or without a game running.
OpenResult OpenForListing(const fs::path& file, Log& log) {
    const std::string why = " (the settings tool only reads; the next start of the game repairs what it can)";
    if (!IsRegularFile(file)) {
        // Nothing stored yet: lists as empty, as a fresh store would.
        if (!fs::exists(fs::symlink_status(file))) return {MakeMemorySettings(), {}};
        return Fail("cannot read the settings store " + file.string() + ": not a regular file" + why);
    }
    const Inspection found = Inspect(file, true);
    if (found.problem)
        return Fail("cannot read the settings store " + file.string() + ": " + found.problem.what + why);
    Opened opened = OpenForReading(file);
    if (!opened.db)
        return Fail("cannot read the settings store " + file.string() + ": " + opened.problem.what);
    return {std::make_unique<SqliteSettingsStore>(std::move(opened.db), file, log, DataDirLock(), true), {}};
}

// Moves rows whose cells hold no value of their type into the aside table, with one warning.
Problem SetAsideUnreadableRows(sqlite3* db, const std::vector<std::string>& keys, Log& log) {
    if (keys.empty()) return {};
    if (Problem p = MoveRowsAside(db, keys, "the stored cells hold no value of the row's type")) return p;
    log.Warning(std::to_string(keys.size()) + " stored values could not be read as stored (" + KeyList(keys) +
                "); kept aside in settings.db (table " + kAsideTableName +
                "); the game uses its defaults for them");
    return {};
}

OpenResult Finish(const fs::path& file, Log& log, DataDirLock lock, const StoredMap* salvage,
                  const std::vector<std::string>& unreadable) {
    if (!fs::exists(fs::symlink_status(file))) {
        // The draft's open said whatever it had to (a file system without a write-ahead log); once is enough.
        Log quiet;
        quiet.SetEcho(false);
        if (Problem p = CreateStore(file, quiet))
            return Fail("cannot create the settings store " + file.string() + ": " + p.what);
    }
    Opened opened = OpenForWriting(file, log);
    if (opened.problem)
        return Fail("cannot open the settings store " + file.string() + ": " + opened.problem.what);
    if (salvage) {
        if (Problem p = StoreAll(opened.db.get(), *salvage))
            return Fail("cannot store the values kept from " + file.string() + ": " + p.what);
    }
    if (Problem p = SetAsideUnreadableRows(opened.db.get(), unreadable, log))
        return Fail("cannot set aside unreadable values in " + file.string() + ": " + p.what);
    return {std::make_unique<SqliteSettingsStore>(std::move(opened.db), file, log, std::move(lock), false),
            {}};
}

}  // namespace

OpenResult OpenSqliteSettings(const std::filesystem::path& dataDir, Log& log, StoreAccess access) {
    if (dataDir.empty()) return Fail("no data directory given for the settings");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return Fail("cannot create the data directory " + dataDir.string() + ": " + ec.message());
    if (!fs::is_directory(dataDir, ec)) {
        return Fail("cannot use the data directory " + dataDir.string() + ": it is not a directory");
    }
    const fs::path file = dataDir / kSettingsFileName;

    // The tool's reads take no lock, so they never keep a game from starting, and they repair nothing.
    if (access == StoreAccess::Read) return OpenForListing(file, log);
    // First the lock, so nothing below runs while another game writes to these files.
    DataDirLock lock = DataDirLock::Try(dataDir);
    if (lock.outcome() == DataDirLock::Outcome::Taken) {
        return Fail("the data dir " + dataDir.string() + " is in use by " + lock.holder() +
                    " (another germfall); close it first");
    }

    // Things in the way that are not files are never opened: a FIFO would block, a directory would fail.
    StoreFiles files(file, log);
    if (std::string error = files.MoveNonFilesAside(); !error.empty()) return Fail(error);
    if (!files.HasDatabaseHeader()) {
        if (std::string error = files.SetAside("not a database file", "starting fresh"); !error.empty())
            return Fail(error);
    }
    if (!files.Exists()) {
        // A log or index with no store file is no one's: kept aside, never replayed into a fresh store.
        if (files.HasCompanions()) {
            if (std::string error = files.SetLogAside("no settings.db beside it"); !error.empty())
                return Fail(error);
        }
        return Finish(file, log, std::move(lock), nullptr, {});
    }

    // Byte copies of the files as they are, before SQLite may write to any of them.
    const bool copied = files.TakeSafetyCopy();
    const Inspection found = Inspect(file, false);
    if (!found.problem) {
        files.DropSafetyCopy();
        return Finish(file, log, std::move(lock), nullptr, found.rows.unreadable);
    }
    if (found.problem.kind == Failure::Unusable) {
        return Fail("cannot open the settings store " + file.string() + ": " + found.problem.what);
    }
    if (!copied) {
        // No room for the copies: a repair now could lose what only the originals hold.
        return Fail("cannot open the settings store " + file.string() + ": " + found.problem.what +
                    "; there is no room to copy it before a repair");
    }

    // With a log beside it, the store as it was may read fine without that log (another database's).
    Rows best = found.rows;
    if (files.SafetyCopyHasLog()) {
        const fs::path alone = files.CheckCopyWithoutLog();
        if (!alone.empty()) {
            Inspection without = Inspect(alone, false);
            files.RemoveCheckCopy();
            if (!without.problem) {
                if (std::string error = files.SetLogAside(found.problem.what); !error.empty())
                    return Fail(error);
                return Finish(file, log, std::move(lock), nullptr, without.rows.unreadable);
            }
            if (without.problem.kind == Failure::Unreadable &&
                without.rows.values.size() > best.values.size())
                best = std::move(without.rows);
        }
    }

    // Damaged, or not ours: the originals go aside, and every value that can still be read comes along.
    const std::size_t kept = best.values.size();
    const std::string outcome = kept == 0 ? "starting fresh"
                                          : "the " + std::to_string(kept) + " stored value" +
                                                (kept == 1 ? "" : "s") + " that could still be read " +
                                                (kept == 1 ? "is" : "are") + " kept";
    if (std::string error = files.SetAside(found.problem.what, outcome); !error.empty()) return Fail(error);
    return Finish(file, log, std::move(lock), kept ? &best.values : nullptr, {});
}

}  // namespace gf
