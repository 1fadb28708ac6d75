// The SQLite-backed settings store: dataDir/settings.db in write-ahead-log mode, checkpointed off the main
// thread.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace gf {

/// Name of the store's file inside the data dir.
inline constexpr const char* kSettingsFileName = "settings.db";

/// Either a store (error empty) or no store and a one-line reason fit to print before exiting.
struct OpenResult {
    std::unique_ptr<SettingsStore> store;
    std::string error;
};

/// Opens dataDir/settings.db, creating the directory (recursively) and the file when missing.
/// A file that is not a readable store of ours (not a database, damaged, unknown schema, not a regular file)
/// is renamed to settings.db.corrupt-<unix time> with one warning, and the store starts empty. Fails, with no
/// store, when the directory cannot be created or the file cannot be opened for writing. Each Commit is one
/// transaction that survives a kill of the process; no commit waits for a checkpoint. log must outlive the
/// store; it is only written from the calling thread.
OpenResult OpenSqliteSettings(const std::filesystem::path& dataDir, Log& log);

}  // namespace gf
