// DataDirLock: one game at a time per data dir, so two runs never interleave their writes to one store.
#pragma once

#include <filesystem>
#include <string>

namespace gf {

/// Name of the lock file inside the data dir. It holds the locking process's id, for the message.
inline constexpr const char* kLockFileName = "germfall.lock";

/// An advisory lock on dataDir/germfall.lock, held until destroyed (or the process ends, however it ends).
class DataDirLock {
public:
    enum class Outcome {
        Held,    ///< this process holds the lock
        Taken,   ///< another process holds it; `holder` names it
        NoLock,  ///< no lock file can be made here (a read-only dir); nothing can be written there anyway
    };

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    /// Tries once, without waiting.
    static DataDirLock Try(const std::filesystem::path& dataDir);

    Outcome outcome() const { return outcome_; }
    /// With Taken: "process 1234" (or "another process" when the file names none).
    const std::string& holder() const { return holder_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::NoLock;
    std::string holder_;
};

}  // namespace gf
