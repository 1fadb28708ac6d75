// The SQLite-backed settings store: dataDir/settings.db in write-ahead-log mode, checkpointed off the main
// thread, its log kept small, one game at a time per data dir.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace gf {

/// Name of the store's file inside the data dir.
inline constexpr const char* kSettingsFileName = "settings.db";
/// Name of the table inside settings.db that keeps values the game could not use as stored.
inline constexpr const char* kAsideTableName = "aside";

/// Either a store (error empty) or no store and a one-line reason fit to print before exiting.
struct OpenResult {
    std::unique_ptr<SettingsStore> store;
    std::string error;
};

enum class StoreAccess {
    /// The game, and the tool's set and reset: takes the data dir's lock (refused while another process holds
    /// it), repairs what it finds and writes.
    Write,
    /// The tool's list and get: reads without the lock (also beside a running game) and repairs nothing; a
    /// store that needs repair is an error; every commit fails.
    Read,
};

/// Opens dataDir/settings.db, creating the directory (recursively) and the file when missing.
///
/// Nothing the player stored is given up on a guess:
/// - A store that is fine is used, with the log a killed run left beside it.
/// - Before SQLite may write to a store with a log, journal or index beside it, those files are copied byte
///   for byte. When the store reads fine only without its log (a log from another database), the originals
///   are set aside as settings.db.stray-<unix time> (plus -wal, -shm) with one warning and the store is used
///   without the log.
/// - A store that is damaged or not ours is set aside as settings.db.corrupt-<unix time> with one warning;
///   every value that can still be read is carried into the fresh store.
/// - A -wal or -shm that is not a regular file is moved aside unread; the store beside it is kept.
/// - A row whose cells do not hold a value of its type is moved into the "aside" table with one warning.
/// Fails, with no store, when the directory cannot be created, another process holds the data dir (Write), or
/// the file cannot be opened for writing. Each Commit is one transaction that survives a kill of the process;
/// no commit waits for a checkpoint. log must outlive the store; it is only written from the calling thread.
OpenResult OpenSqliteSettings(const std::filesystem::path& dataDir, Log& log,
                              StoreAccess access = StoreAccess::Write);

}  // namespace gf
