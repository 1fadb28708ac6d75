// StoreFiles: the store's file and the files SQLite keeps beside it (-wal, -shm, -journal), as files: what is
// in the way, byte copies taken before SQLite may write, and setting the originals aside under a new name.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Log.h"

namespace gf {

/// Why files are set aside; the word goes into their new names (settings.db.corrupt-<unix time>, ...).
enum class AsideKind {
    Corrupt,   ///< the store cannot be read as it is: settings.db.corrupt-<time> (+ -wal, -shm, -journal)
    Stray,     ///< its log belongs to no readable store: settings.db.stray-<time> (+ the same)
    InTheWay,  ///< not a regular file: settings.db.in-the-way-<time> (+ the suffix it had)
};

/// True for a regular file (following symlinks).
bool IsRegularFile(const std::filesystem::path& p);

class StoreFiles {
public:
    /// file: dataDir/settings.db. Warnings go to log.
    StoreFiles(std::filesystem::path file, Log& log);
    /// Removes copies and check files still lying about.
    ~StoreFiles();
    StoreFiles(const StoreFiles&) = delete;
    StoreFiles& operator=(const StoreFiles&) = delete;

    /// A store file that is not a regular file is set aside with everything beside it; a -wal, -shm or
    /// -journal that is not one is moved aside on its own, unread, and the store is kept. One warning each.
    /// Returns a one-line error when something in the way cannot be moved, else "".
    std::string MoveNonFilesAside();
    /// Missing, empty, or starting with SQLite's header; read before SQLite sees the file, since SQLite
    /// deletes the -wal of a file it cannot read when it closes it.
    bool HasDatabaseHeader() const;
    bool Exists() const;
    /// A -wal, -shm or -journal is beside the store.
    bool HasCompanions() const;

    /// Byte copies of the store and its companions (settings.db.opening, -wal, ...), when it has any. False
    /// when they were needed but could not all be made (none are left then).
    bool TakeSafetyCopy();
    bool HasSafetyCopy() const { return copied_; }
    /// The copies hold a log or journal with something in it: the store as it was may read differently
    /// without it.
    bool SafetyCopyHasLog() const;
    void DropSafetyCopy();
    /// A copy of the store file as it was, without its log, for a look (settings.db.check); "" when it cannot
    /// be made. Removed by RemoveCheckCopy or the destructor.
    std::filesystem::path CheckCopyWithoutLog();
    void RemoveCheckCopy();

    /// Sets the originals aside: the safety copies when taken (the live files, which SQLite may have
    /// touched, are removed), else the live files renamed. Warns "settings.db is not a readable store
    /// (reason); moved aside to settings.db.corrupt-T; <outcome>". Returns a one-line error, or "".
    std::string SetAside(const std::string& reason, const std::string& outcome);
    /// The store as it was is kept and used without its log: all originals go aside as settings.db.stray-T,
    /// the store file is put back byte for byte, its companions are removed. One warning naming reason.
    std::string SetLogAside(const std::string& reason);

private:
    std::filesystem::path Companion(const char* suffix) const;
    std::filesystem::path CopyOf(const char* suffix) const;
    std::filesystem::path FreeName(AsideKind kind) const;
    std::string MoveSet(const std::filesystem::path& target);

    std::filesystem::path file_;
    Log& log_;
    bool copied_ = false;
};

}  // namespace gf
