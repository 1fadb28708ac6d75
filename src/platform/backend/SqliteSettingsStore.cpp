// SQLite settings store: opening, validation and move-aside, per-frame transactions, background checkpoints.
#include "platform/backend/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "platform/BitCast.h"
#include "platform/Threads.h"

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

// Why an open failed: the file is not a store we can read (move it aside and start fresh), or the place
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
    if (result != "ok") return Unreadable("integrity check failed: " + result);
    return {};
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

struct Opened {
    DbPtr db;
    Problem problem;
};

Opened TryOpen(const fs::path& file, Log& log) {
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
    if (Problem p = QuickCheck(raw)) return {nullptr, std::move(p)};
    if (Problem p = UseWriteAheadLog(raw, log)) return {nullptr, std::move(p)};
    if (Problem p = EnsureSchema(raw)) return {nullptr, std::move(p)};
    // A frame never waits on another process's lock: a busy commit fails and the front retries next frame.
    sqlite3_busy_timeout(raw, 0);
    return {std::move(db), {}};
}

// An empty or missing file is a new store. Anything else must start with SQLite's header; checking it before
// SQLite opens the file keeps a -wal beside it intact (SQLite deletes it when it closes such a file).
bool HasDatabaseHeader(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminating NUL
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    char head[sizeof kMagic] = {};
    in.read(head, sizeof head);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof head && std::equal(head, head + sizeof head, kMagic);
}

const char* const kCompanionSuffixes[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& p, const char* suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool IsRegular(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(p, ec));
}

// True when the store file or its log or index is something SQLite would choke or block on (a directory, a
// FIFO).
bool HasNonFile(const fs::path& file) {
    if (Exists(file) && !IsRegular(file)) return true;
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        if (Exists(companion) && !IsRegular(companion)) return true;
    }
    return false;
}

// Renames settings.db and its -wal/-shm to settings.db.corrupt-<unix time>[-n]. Returns an error text, or
// empty.
std::string MoveAside(const fs::path& file, const std::string& reason, Log& log) {
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    fs::path target = WithSuffix(file, (".corrupt-" + stamp).c_str());
    for (int n = 2; Exists(target) && n < 1000; ++n) {
        target = WithSuffix(file, (".corrupt-" + stamp + "-" + std::to_string(n)).c_str());
    }
    std::error_code ec;
    if (Exists(file)) {
        fs::rename(file, target, ec);
        if (ec) {
            return file.string() + " is not a readable store (" + reason +
                   ") and cannot be moved aside: " + ec.message();
        }
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(target, suffix), ec);
        // A log left behind would be replayed into the fresh store, so it must go one way or the other.
        if (ec) fs::remove_all(companion, ec);
        if (ec) return "cannot remove " + companion.string() + ": " + ec.message();
    }
    log.Warning(file.filename().string() + " is not a readable store (" + reason + "); moved aside to " +
                target.filename().string() + "; starting fresh");
    return {};
}

float ReadableFloat(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    const double d = sqlite3_column_double(row, column);
    // Out-of-range double-to-float conversion is undefined; only a hand-edited file can hold one.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// fvalue is the readable copy, but REAL turns -0.0 into 0 and NaN into NULL, so ivalue keeps the float's bits
// too. The bits win only while they agree with fvalue, so a value edited by hand in fvalue still counts.
float StoredFloat(sqlite3_stmt* row) {
    const float readable = ReadableFloat(row, 3);
    if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return readable;
    const float exact = BitCast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(row, 2)));
    const bool agree = exact == readable || (std::isnan(exact) && std::isnan(readable));
    return agree ? exact : readable;
}

std::int32_t StoredInt(sqlite3_stmt* row, int column) {
    const std::int64_t v = sqlite3_column_int64(row, column);
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

class SqliteSettingsStore final : public SettingsStore {
public:
    SqliteSettingsStore(DbPtr db, const fs::path& file, Log& log);
    ~SqliteSettingsStore() override { Close(); }
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    StoredMap LoadAll() override;
    bool Commit(std::span<const std::pair<std::string, StoredValue>> writes) override;
    bool Clear() override;
    void Close() override;

private:
    bool Begin() { return Run(begin_.get()) == SQLITE_DONE; }
    bool Finish() {
        if (Run(commit_.get()) == SQLITE_DONE) return true;
        Run(rollback_.get());
        return false;
    }
    bool Abort() {
        Run(rollback_.get());
        return false;
    }
    void StartCheckpointer(const fs::path& file);
    // Lets SQLite checkpoint inside commits instead: an occasional stall beats an ever-growing log.
    void CheckpointInCommits() {
        sqlite3_exec(db_.get(), "PRAGMA wal_autocheckpoint=1000", nullptr, nullptr, nullptr);
    }
    void CheckpointLoop(DbPtr checkpointDb);
    void NoteCommit();

    DbPtr db_;
    StmtPtr begin_, commit_, rollback_, upsert_, clear_, loadAll_;
    Log* log_;
    bool closed_ = false;

    std::thread checkpointer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;  // guarded by mutex_
    std::atomic<int> commitsSinceCheckpoint_{0};
    // Set by the checkpointer, reported by the main thread: the log is not thread-safe.
    std::atomic<int> checkpointError_{SQLITE_OK};
    bool checkpointErrorReported_ = false;
};

SqliteSettingsStore::SqliteSettingsStore(DbPtr db, const fs::path& file, Log& log)
    : db_(std::move(db)), log_(&log) {
    sqlite3* d = db_.get();
    begin_ = Prepare(d, "BEGIN IMMEDIATE");
    commit_ = Prepare(d, "COMMIT");
    rollback_ = Prepare(d, "ROLLBACK");
    upsert_ =
        Prepare(d,
                "INSERT INTO settings(key, type, ivalue, fvalue) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO "
                "UPDATE SET type = excluded.type, ivalue = excluded.ivalue, fvalue = excluded.fvalue");
    clear_ = Prepare(d, "DELETE FROM settings");
    loadAll_ = Prepare(d, "SELECT key, type, ivalue, fvalue FROM settings");
    if (!begin_ || !commit_ || !rollback_ || !upsert_ || !clear_ || !loadAll_) {
        log_->Warning(std::string("settings store statements failed to prepare: ") + sqlite3_errmsg(d));
    }
    StartCheckpointer(file);
}

void SqliteSettingsStore::StartCheckpointer(const fs::path& file) {
    if (!kThreadsAvailable) {
        CheckpointInCommits();  // no thread to checkpoint on
        return;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbPtr checkpointDb(raw);
    // A connection that has read nothing has not opened the log yet, and its checkpoints silently do nothing.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        log_->Warning(std::string("settings checkpointer could not start (") + sqlite3_errstr(rc) +
                      "); checkpoints will run inside commits");
        CheckpointInCommits();
        return;
    }
    try {
        checkpointer_ =
            std::thread([this, db = std::move(checkpointDb)]() mutable { CheckpointLoop(std::move(db)); });
    } catch (const std::system_error&) {
        log_->Warning(
            "settings checkpointer could not start (no thread); checkpoints will run inside commits");
        CheckpointInCommits();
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
        // PASSIVE takes no lock a writer needs, so commits on the main thread go on meanwhile.
        const int rc = sqlite3_wal_checkpoint_v2(checkpointDb.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                 nullptr, nullptr);
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) checkpointError_.store(rc);
        lock.lock();
    }
}

void SqliteSettingsStore::NoteCommit() {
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

StoredMap SqliteSettingsStore::LoadAll() {
    StoredMap all;
    if (closed_ || !loadAll_) return all;
    sqlite3_stmt* row = loadAll_.get();
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 0));
        const int bytes = sqlite3_column_bytes(row, 0);
        std::string key = text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
        const int type = sqlite3_column_int(row, 1);
        if (type == static_cast<int>(StoredValue::Type::Int)) {
            all.insert_or_assign(std::move(key), StoredValue::Int(StoredInt(row, 2)));
        } else if (type == static_cast<int>(StoredValue::Type::Float)) {
            all.insert_or_assign(std::move(key), StoredValue::Float(StoredFloat(row)));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE)
        log_->Warning(std::string("settings could not all be read: ") + sqlite3_errmsg(db_.get()));
    sqlite3_reset(row);
    if (skipped > 0)
        log_->Warning(std::to_string(skipped) + " stored settings have an unknown type; ignored");
    return all;
}

bool SqliteSettingsStore::Commit(std::span<const std::pair<std::string, StoredValue>> writes) {
    if (closed_ || !upsert_) return false;
    if (writes.empty()) return true;
    if (!Begin()) return false;
    sqlite3_stmt* up = upsert_.get();
    for (const auto& [key, value] : writes) {
        sqlite3_bind_text64(up, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(up, 2, static_cast<int>(value.type));
        if (value.type == StoredValue::Type::Int) {
            sqlite3_bind_int(up, 3, value.i);
            sqlite3_bind_null(up, 4);
        } else {
            sqlite3_bind_int64(up, 3, BitCast<std::uint32_t>(value.f));
            sqlite3_bind_double(up, 4, static_cast<double>(value.f));
        }
        if (Run(up) != SQLITE_DONE) return Abort();
    }
    if (!Finish()) return false;
    NoteCommit();
    return true;
}

bool SqliteSettingsStore::Clear() {
    if (closed_ || !clear_) return false;
    if (!Begin()) return false;
    if (Run(clear_.get()) != SQLITE_DONE) return Abort();
    if (!Finish()) return false;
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
    // Fold the log into the file and empty it, so the next start reads one file and recovers nothing.
    sqlite3_busy_timeout(db_.get(), kOpenBusyTimeoutMs);
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    db_.reset();
}

OpenResult Fail(std::string error) {
    return {nullptr, std::move(error)};
}

}  // namespace

OpenResult OpenSqliteSettings(const std::filesystem::path& dataDir, Log& log) {
    if (dataDir.empty()) return Fail("no data directory given for the settings");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return Fail("cannot create the data directory " + dataDir.string() + ": " + ec.message());
    if (!fs::is_directory(dataDir, ec)) {
        return Fail("cannot use the data directory " + dataDir.string() + ": it is not a directory");
    }

    const fs::path file = dataDir / kSettingsFileName;
    if (HasNonFile(file)) {
        if (std::string error = MoveAside(file, "not a regular file", log); !error.empty())
            return Fail(error);
    }
    if (!HasDatabaseHeader(file)) {
        if (std::string error = MoveAside(file, "not a database file", log); !error.empty())
            return Fail(error);
    }
    Opened opened = TryOpen(file, log);
    if (opened.problem.kind == Failure::Unreadable) {
        if (std::string error = MoveAside(file, opened.problem.what, log); !error.empty()) return Fail(error);
        opened = TryOpen(file, log);
    }
    if (opened.problem)
        return Fail("cannot open the settings store " + file.string() + ": " + opened.problem.what);
    return {std::make_unique<SqliteSettingsStore>(std::move(opened.db), file, log), {}};
}

}  // namespace gf
