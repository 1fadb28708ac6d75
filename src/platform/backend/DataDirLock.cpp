// DataDirLock: flock(2) on a file of its own, so SQLite's byte-range locks on the store are left alone.
#include "platform/backend/DataDirLock.h"

#include <utility>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace gf {

DataDirLock::~DataDirLock() {
#if !defined(__EMSCRIPTEN__)
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
#endif
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_), holder_(std::move(other.holder_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        DataDirLock old(std::move(*this));
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
        holder_ = std::move(other.holder_);
    }
    return *this;
}

#if defined(__EMSCRIPTEN__)

// A browser tab has its own copy of the file system (IndexedDB is synced into it), and the page has no file
// locks to offer; a second tab cannot write into this one's files, so there is nothing to guard.
DataDirLock DataDirLock::Try(const std::filesystem::path&) {
    DataDirLock lock;
    lock.outcome_ = Outcome::Held;
    return lock;
}

#else

DataDirLock DataDirLock::Try(const std::filesystem::path& dataDir) {
    DataDirLock lock;
    const std::filesystem::path file = dataDir / kLockFileName;
    // CLOEXEC: a child started by the game must not keep the data dir locked after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return lock;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char buffer[32] = {};
        const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        std::string pid = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        const bool digits = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
        lock.holder_ = digits ? "process " + pid : "another process";
        lock.outcome_ = Outcome::Taken;
        ::close(fd);
        return lock;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Held;
    return lock;
}

#endif

}  // namespace gf
