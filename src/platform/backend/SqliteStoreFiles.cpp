// StoreFiles: renames and byte copies around settings.db; nothing here opens the store with SQLite.
#include "platform/backend/SqliteStoreFiles.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <system_error>

namespace gf {

namespace fs = std::filesystem;

namespace {

// Every file SQLite may keep beside a store. "" stands for the store file itself.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// The tag comes before the companion suffix, so the copies form a set that SQLite can pair up by
// name: settings.db.opening goes with settings.db.opening-wal.
constexpr const char* kCopyTag = ".opening";
constexpr const char* kCheckTag = ".check";

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Looks at the entry itself, not at what it points to, so a dangling symlink counts as present and
// is moved or avoided like a file.
bool Present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// False for a missing file too, since the size query then sets ec.
bool NonEmptyFile(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    return !ec && size > 0;
}

const char* KindWord(AsideKind kind) {
    switch (kind) {
        case AsideKind::Corrupt:
            return "corrupt";
        case AsideKind::Stray:
            return "stray";
        case AsideKind::InTheWay:
            return "in-the-way";
    }
    return "aside";
}

}  // namespace

bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(p, ec));
}

StoreFiles::StoreFiles(fs::path file, Log& log) : file_(std::move(file)), log_(log) {}

StoreFiles::~StoreFiles() {
    DropSafetyCopy();
    RemoveCheckCopy();
}

fs::path StoreFiles::Companion(const char* suffix) const {
    return WithSuffix(file_, suffix);
}

fs::path StoreFiles::CopyOf(const char* suffix) const {
    return WithSuffix(file_, std::string(kCopyTag) + suffix);
}

// Finds a base name under which the store and its companions are all free, so one set can share
// one stamp. If settings.db.corrupt-T-wal is already there from the same second, the whole set
// becomes settings.db.corrupt-T-2, then -3 and so on up to -999.
fs::path StoreFiles::FreeName(AsideKind kind) const {
    const std::string stamp =
        std::string(".") + KindWord(kind) + "-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    const auto taken = [&](const fs::path& base) {
        if (Present(base)) return true;
        for (const char* suffix : kCompanions)
            if (Present(WithSuffix(base, suffix))) return true;
        return false;
    };
    fs::path target = WithSuffix(file_, stamp);
    for (int n = 2; taken(target) && n < 1000; ++n)
        target = WithSuffix(file_, stamp + "-" + std::to_string(n));
    return target;
}

bool StoreFiles::Exists() const {
    return Present(file_);
}

// Goes by presence, not content: an empty -wal is enough to make TakeSafetyCopy copy the set.
bool StoreFiles::HasCompanions() const {
    return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                       [&](const char* s) { return Present(Companion(s)); });
}

std::string StoreFiles::MoveNonFilesAside() {
    // SetAside takes the companions along, so the loop below runs only when the store file is
    // regular or missing.
    if (Present(file_) && !IsRegularFile(file_)) return SetAside("not a regular file", "starting fresh");
    for (const char* suffix : kCompanions) {
        const fs::path companion = Companion(suffix);
        if (!Present(companion) || IsRegularFile(companion)) continue;
        // The name is looked up afresh for each companion: once a -wal sits at in-the-way-T-wal, a
        // -shm moved in the same second goes to in-the-way-T-2-shm.
        const fs::path target = WithSuffix(FreeName(AsideKind::InTheWay), suffix);
        std::error_code ec;
        fs::rename(companion, target, ec);
        if (ec) {
            return companion.string() +
                   " is not a regular file and cannot be moved out of the way: " + ec.message();
        }
        log_.Warning(companion.filename().string() + " is not a regular file; moved aside unread to " +
                     target.filename().string());
    }
    return {};
}

bool StoreFiles::HasDatabaseHeader() const {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminating NUL
    std::ifstream in(file_, std::ios::binary);
    // A file that is missing or cannot be opened passes; only bytes that were read can rule it
    // out.
    if (!in) return true;
    char head[sizeof kMagic] = {};
    in.read(head, sizeof head);
    if (in.gcount() == 0) return true;
    // A file of 1 to 15 bytes fails on the count alone. The comparison covers the terminating NUL,
    // so longer text that merely begins with the same words fails too.
    return in.gcount() == sizeof head && std::equal(head, head + sizeof head, kMagic);
}

bool StoreFiles::TakeSafetyCopy() {
    DropSafetyCopy();
    if (!HasCompanions()) return true;
    std::error_code ec;
    const auto copy = [&](const fs::path& from, const fs::path& to) {
        // Nothing to copy counts as success, so a lone -wal without a store file still gives a
        // usable set.
        if (!Present(from)) return true;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        return !ec;
    };
    bool ok = copy(file_, CopyOf(""));
    for (const char* suffix : kCompanions) ok = ok && copy(Companion(suffix), CopyOf(suffix));
    // Set before the result is looked at: DropSafetyCopy returns early while copied_ is false and
    // would leave a partial set behind.
    copied_ = true;
    if (!ok) {
        DropSafetyCopy();
        return false;
    }
    return true;
}

// The -shm copy is not asked about, because it is only SQLite's index into the -wal and holds no
// stored values of its own.
bool StoreFiles::SafetyCopyHasLog() const {
    return copied_ && (NonEmptyFile(CopyOf("-wal")) || NonEmptyFile(CopyOf("-journal")));
}

void StoreFiles::DropSafetyCopy() {
    if (!copied_) return;
    std::error_code ec;
    fs::remove(CopyOf(""), ec);
    for (const char* suffix : kCompanions) fs::remove(CopyOf(suffix), ec);
    copied_ = false;
}

fs::path StoreFiles::CheckCopyWithoutLog() {
    // A -wal left from an earlier check would otherwise be read together with the new copy.
    RemoveCheckCopy();
    // Once copies exist, SQLite may have changed the live file, so the copy is what still shows
    // the store as it was.
    const fs::path from = copied_ ? CopyOf("") : file_;
    const fs::path to = WithSuffix(file_, kCheckTag);
    std::error_code ec;
    if (Present(from)) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    } else {
        std::ofstream(to, std::ios::binary);  // no store file at all: an empty one is what is left
    }
    // ec reports a failed copy; the presence test catches an empty file that could not be created,
    // which sets no error code.
    if (ec || !Present(to)) return {};
    return to;
}

// The companions go as well, since opening the check copy with SQLite can create them beside it.
void StoreFiles::RemoveCheckCopy() {
    const fs::path check = WithSuffix(file_, kCheckTag);
    std::error_code ec;
    fs::remove(check, ec);
    for (const char* suffix : kCompanions) fs::remove(WithSuffix(check, suffix), ec);
}

// Moves the originals to target (+ suffixes): the copies when taken, else the live files.
std::string StoreFiles::MoveSet(const fs::path& target) {
    std::error_code ec;
    const auto move = [&](const char* suffix) -> std::string {
        const fs::path from = copied_ ? CopyOf(suffix) : Companion(suffix);
        // A member of the set that does not exist is no error; the first rename that fails ends
        // the move.
        if (!Present(from)) return {};
        fs::rename(from, WithSuffix(target, suffix), ec);
        if (ec) return "cannot move " + from.string() + " aside: " + ec.message();
        return {};
    };
    if (std::string error = move(""); !error.empty()) return error;
    for (const char* suffix : kCompanions)
        if (std::string error = move(suffix); !error.empty()) return error;
    // The moved files are now the set that is kept. Clearing the flag stops later calls from
    // looking for them under the .opening names.
    copied_ = false;
    return {};
}

std::string StoreFiles::SetAside(const std::string& reason, const std::string& outcome) {
    const fs::path target = FreeName(AsideKind::Corrupt);
    // Read before MoveSet, which clears copied_ when it succeeds.
    const bool fromCopies = copied_;
    if (std::string error = MoveSet(target); !error.empty()) {
        return file_.string() + " is not a readable store (" + reason + ") and cannot be set aside: " + error;
    }
    std::error_code ec;
    // The original bytes are already under the target name, so the live file can go. An error here
    // is not reported at once: if the file is still there, the removal further down tries again
    // and returns the reason.
    if (fromCopies) fs::remove(file_, ec);
    for (const char* suffix : kCompanions) {
        const fs::path companion = Companion(suffix);
        if (!Present(companion)) continue;
        // A log left behind would be replayed into the fresh store, so it must go.
        fs::remove_all(companion, ec);
        if (ec) return "cannot remove " + companion.string() + ": " + ec.message();
    }
    if (Present(file_)) {
        fs::remove(file_, ec);
        if (ec) return "cannot remove " + file_.string() + ": " + ec.message();
    }
    log_.Warning(file_.filename().string() + " is not a readable store (" + reason + "); moved aside to " +
                 target.filename().string() + "; " + outcome);
    return {};
}

std::string StoreFiles::SetLogAside(const std::string& reason) {
    const fs::path target = FreeName(AsideKind::Stray);
    // The flag is tested afterwards, not the return value, because TakeSafetyCopy also returns
    // true when there are no companions and nothing was copied.
    if (!copied_) TakeSafetyCopy();
    if (!copied_) return "cannot copy " + file_.string() + " before setting its log aside";
    if (std::string error = MoveSet(target); !error.empty()) return error;
    std::error_code ec;
    for (const char* suffix : kCompanions) {
        fs::remove(Companion(suffix), ec);
        if (ec) return "cannot remove " + Companion(suffix).string() + ": " + ec.message();
    }
    // The store file as it was, byte for byte (nothing may have written to it, but nothing is assumed).
    if (Present(target)) {
        fs::copy_file(target, file_, fs::copy_options::overwrite_existing, ec);
        if (ec) return "cannot put " + file_.string() + " back: " + ec.message();
    } else {
        // No store file existed when the copies were made, so one that has appeared since is
        // removed to restore that state.
        fs::remove(file_, ec);
    }
    log_.Warning("the log beside " + file_.filename().string() + " belongs to no readable store (" + reason +
                 "); the files as they were are set aside as " + target.filename().string() +
                 "; the store is used without that log");
    return {};
}

}  // namespace gf
