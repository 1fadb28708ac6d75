// The SQLite settings store: persistence across runs, kill -9, unreadable files, unusable data dirs.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <regex>
#include <thread>

#include "platform/Format.h"
#include "platform/Settings.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "support/FailingVfs.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "gf-settings-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> CorruptFiles(const fs::path& dir) {
    std::vector<std::string> names;
    const std::regex aside(R"(settings\.db\.corrupt-\d+(-\d+)?)");
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, aside)) names.push_back(name);
    }
    return names;
}

class SqliteSettingsTest : public ::testing::Test {
public:
    SqliteSettingsTest() {
        log.SetEcho(false);
        dir = tmp.Path() / "data";
    }

    std::unique_ptr<Settings> Open() {
        OpenResult opened = OpenSqliteSettings(dir, log);
        EXPECT_TRUE(opened.error.empty()) << opened.error;
        if (!opened.store) return nullptr;
        return std::make_unique<Settings>(std::move(opened.store), &log);
    }

    // Writes keys through a whole run of the game: open, one frame, close.
    void Store(const std::vector<std::pair<std::string, StoredValue>>& values) {
        const auto settings = Open();
        ASSERT_TRUE(settings);
        for (const auto& [key, value] : values) {
            if (value.type == StoredValue::Type::Int) {
                settings->SetInt(key, value.i);
            } else {
                settings->SetFloat(key, value.f);
            }
        }
        settings->EndFrame();
        settings->Close();
    }

    // A genuine store file with enough keys to span several pages.
    void MakeRealStore(int keys) {
        std::vector<std::pair<std::string, StoredValue>> values;
        for (int k = 0; k < keys; ++k) values.emplace_back("Key" + std::to_string(k), StoredValue::Int(k));
        Store(values);
        log.Clear();
    }

    fs::path File() const { return dir / kSettingsFileName; }

    std::size_t Warnings() const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) n += line.level == LogLevel::Warning;
        return n;
    }

    TempDir tmp;
    fs::path dir;
    Log log;
};

TEST_F(SqliteSettingsTest, CreatesTheDataDirAndReadsBackEveryValueInTheNextRun) {
    dir = tmp.Path() / "deep" / "er" / "germfall";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<std::string, StoredValue>> values = {
        {"LevelNo", StoredValue::Int(0)},
        {"TotallCoins", StoredValue::Int(std::numeric_limits<std::int32_t>::max())},
        {"LastScore", StoredValue::Int(std::numeric_limits<std::int32_t>::min())},
        {"Gun3Damage", StoredValue::Int(-1)},
        {"Sensitivity", StoredValue::Float(0.1f)},
        {"Tiny", StoredValue::Float(std::numeric_limits<float>::denorm_min())},
        {"NegZero", StoredValue::Float(-0.0f)},
        {"Inf", StoredValue::Float(-inf)},
        {"NaN", StoredValue::Float(nan)},
        {"", StoredValue::Int(8)},
        {"it's \"quoted\"'); DROP TABLE settings; --", StoredValue::Int(9)},
        {std::string("nul\0inside", 10), StoredValue::Int(10)},
    };
    Store(values);
    EXPECT_TRUE(fs::is_regular_file(File()));

    const auto settings = Open();
    ASSERT_TRUE(settings);
    for (const auto& [key, value] : values) {
        const auto found = settings->Find(key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_EQ(*found, value) << key;
    }
    EXPECT_EQ(settings->All().size(), values.size());
    EXPECT_EQ(settings->GetFloat("LevelNo", 2.0f), 2.0f);
    EXPECT_EQ(settings->GetInt("Sensitivity", 3), 3);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(SqliteSettingsTest, TypeChangesAndResetPersist) {
    Store({{"K", StoredValue::Int(1)}, {"Other", StoredValue::Int(2)}});
    Store({{"K", StoredValue::Float(1.5f)}});
    {
        const auto settings = Open();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->Find("K"), StoredValue::Float(1.5f));
        EXPECT_EQ(settings->GetInt("Other"), 2);
        settings->Reset();
        settings->SetInt("AfterReset", 1);
    }
    const auto settings = Open();
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->All().size(), 1u);
    EXPECT_EQ(settings->GetInt("AfterReset"), 1);
}

TEST_F(SqliteSettingsTest, CloseFoldsTheLogIntoTheFile) {
    {
        const auto settings = Open();
        ASSERT_TRUE(settings);
        for (int frame = 1; frame <= 500; ++frame) {
            settings->SetInt("Frame", frame);
            settings->EndFrame();
        }
    }
    // Only settings.db may be copied or backed up; it must hold everything on its own.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = File();
        companion += suffix;
        std::error_code ec;
        EXPECT_TRUE(!fs::exists(companion) || fs::file_size(companion, ec) == 0) << companion;
        fs::remove(companion, ec);
    }
    const auto settings = Open();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetInt("Frame"), 500);
}

TEST_F(SqliteSettingsTest, CheckpointsRunInTheBackgroundWhileTheGameWrites) {
    const auto settings = Open();
    ASSERT_TRUE(settings);
    // Measured before the first commit: the timed checkpoint may come at any moment after it.
    const auto before = fs::file_size(File());
    for (int k = 0; k < 300; ++k) settings->SetInt("Key" + std::to_string(k), k);
    settings->EndFrame();
    for (int frame = 0; frame < 250; ++frame) {
        settings->SetInt("Frame", frame);
        settings->EndFrame();
    }
    // The pages written so far only reach settings.db through a checkpoint; none runs inside a commit.
    // It comes within a second on an idle machine; the long deadline only stops a checkpointer that
    // never runs from hanging the suite.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (fs::file_size(File()) <= before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(fs::file_size(File()), before);
}

// A commit the disk refuses (here a full one) is not a stored frame: its writes wait for the next frame,
// with one warning, and go in once there is room again.
TEST_F(SqliteSettingsTest, AFailedCommitKeepsItsWritesUntilTheDiskTakesThem) {
    test::FailingVfs disk("-wal");
    const auto settings = Open();
    ASSERT_TRUE(settings);
    settings->SetInt("Frame", 1);
    settings->EndFrame();
    ASSERT_EQ(settings->PendingCount(), 0u);

    disk.Arm(true);
    settings->SetInt("Frame", 2);
    settings->SetFloat("Half", 1.0f);
    for (int frame = 0; frame < 3; ++frame) {
        settings->EndFrame();
        EXPECT_EQ(settings->PendingCount(), 2u) << "frame " << frame;
    }
    EXPECT_GT(disk.Refused(), 0) << "the commit never reached the disk";
    EXPECT_EQ(log.Count("could not store the settings; will retry every frame"), 1);
    // What the game reads meanwhile is what it wrote.
    EXPECT_EQ(settings->GetInt("Frame"), 2);

    disk.Arm(false);
    settings->EndFrame();
    EXPECT_EQ(settings->PendingCount(), 0u);
    settings->Close();

    const auto reopened = Open();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Frame"), 2);
    EXPECT_EQ(reopened->GetFloat("Half", -1.0f), 1.0f);
}

// The store itself reports the refused commit and keeps the frame before it.
TEST_F(SqliteSettingsTest, ARefusedCommitIsReportedAndLeavesTheStoredFrame) {
    test::FailingVfs disk("-wal");
    OpenResult opened = OpenSqliteSettings(dir, log);
    ASSERT_TRUE(opened.store) << opened.error;
    const std::pair<std::string, StoredValue> first[] = {{"Frame", StoredValue::Int(1)}};
    const std::pair<std::string, StoredValue> second[] = {{"Frame", StoredValue::Int(2)}};
    ASSERT_TRUE(opened.store->Commit(first));
    disk.Arm(true);
    EXPECT_FALSE(opened.store->Commit(second));
    disk.Arm(false);
    EXPECT_EQ(opened.store->LoadAll().at("Frame"), StoredValue::Int(1));
    opened.store->Close();
}

// Child side of the kill test: one frame after another, each reported on the pipe once committed.
[[noreturn]] void RunWriter(const fs::path& dir, int reportFd) {
    Log log(0);
    log.SetEcho(false);
    OpenResult opened = OpenSqliteSettings(dir, log);
    if (!opened.store) _exit(3);
    Settings settings(std::move(opened.store), &log);
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (std::int32_t frame = settings.GetInt("Frame") + 1; std::chrono::steady_clock::now() < stopAt;
         ++frame) {
        settings.SetInt("Frame", frame);
        settings.SetInt("Double", SatMul(frame, 2));
        settings.SetFloat("Half", static_cast<float>(frame) * 0.5f);
        for (int gun = 0; gun < 8; ++gun)
            settings.SetInt("Gun" + std::to_string(gun) + "Damage", frame + gun);
        settings.EndFrame();
        // The store's rule: a commit that finds the file busy keeps its writes and goes again next frame.
        // Only a committed frame is reported.
        if (settings.PendingCount() != 0) continue;
        if (write(reportFd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(5);
    }
    _exit(0);
}

// Kills a writer after `reports` committed frames; returns the last frame it reported, or -1.
std::int32_t KillWriterAfter(const fs::path& dir, int reports) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunWriter(dir, fds[1]);
    }
    close(fds[1]);
    std::int32_t last = -1;
    int seen = 0;
    bool killed = false;
    std::string pending;
    char buffer[4096];
    for (;;) {
        // A writer that hangs must fail the test, not stall it.
        pollfd readable{fds[0], POLLIN, 0};
        if (poll(&readable, 1, 20000) != 1) {
            ADD_FAILURE() << "the writer stopped reporting";
            kill(pid, SIGKILL);
            killed = true;
        }
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        while (pending.size() >= sizeof(std::int32_t)) {
            std::memcpy(&last, pending.data(), sizeof last);
            pending.erase(0, sizeof last);
            ++seen;
        }
        // Reports still in the pipe after the kill were sent after their commits, so they count too.
        if (!killed && seen >= reports) {
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended with status " << status;
    return last;
}

TEST_F(SqliteSettingsTest, KillNineLosesNoCommittedFrame) {
    for (const int reports : {300, 1500, 4000}) {
        const std::int32_t reported = KillWriterAfter(dir, reports);
        ASSERT_GE(reported, reports) << "the writer did not run";

        const auto settings = Open();
        ASSERT_TRUE(settings);
        const std::int32_t frame = settings->GetInt("Frame");
        // At most the frame committed between the last report and the kill is newer than the report.
        EXPECT_GE(frame, reported);
        EXPECT_LE(frame, reported + 1);
        // Every frame is one transaction: its keys are never half-written.
        EXPECT_EQ(settings->GetInt("Double"), SatMul(frame, 2));
        EXPECT_EQ(settings->GetFloat("Half", -1.0f), static_cast<float>(frame) * 0.5f);
        EXPECT_EQ(settings->GetInt("Gun7Damage"), frame + 7);
        EXPECT_EQ(Warnings(), 0u) << "a killed writer must leave a readable store";
        settings->Close();
    }
}

struct UnreadableCase {
    const char* name;
    std::function<void(SqliteSettingsTest&, const fs::path& file)> spoil;
    // Whether a -wal beside it survives: SQLite deletes one when it closes a file it opened, so only files
    // rejected before SQLite opens them keep theirs.
    bool keepsLog = false;
};

std::string RandomBytes(std::size_t n) {
    std::mt19937 rng(1234);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

void Truncate(const fs::path& file, std::uintmax_t size) {
    fs::resize_file(file, size);
}

// Replaces every occurrence of a byte string by another of the same length.
void Patch(const fs::path& file, const std::string& from, const std::string& to) {
    std::string bytes = ReadFile(file);
    for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
    }
    WriteFile(file, bytes);
}

TEST_F(SqliteSettingsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<UnreadableCase> cases = {
        {"random bytes", [](auto&, const fs::path& f) { WriteFile(f, RandomBytes(8192)); }, true},
        {"text", [](auto&, const fs::path& f) { WriteFile(f, "LevelNo=4\nTotallCoins=120\n"); }, true},
        {"a header cut short",
         [](SqliteSettingsTest& t, const fs::path& f) {
             t.MakeRealStore(2000);
             Truncate(f, 50);
         }},
        {"only its first page",
         [](SqliteSettingsTest& t, const fs::path& f) {
             t.MakeRealStore(2000);
             Truncate(f, 4096);
         }},
        {"cut in half",
         [](SqliteSettingsTest& t, const fs::path& f) {
             t.MakeRealStore(2000);
             Truncate(f, fs::file_size(f) / 2);
         }},
        {"another program's tables",
         [](SqliteSettingsTest& t, const fs::path& f) {
             t.MakeRealStore(3);
             // A valid database, but its table of values goes by another name.
             Patch(f, "settings", "settingz");
         }},
        {"an unknown schema version",
         [](SqliteSettingsTest& t, const fs::path& f) {
             t.MakeRealStore(3);
             // Record header: size 3, text of 14 bytes (serial type 41), integer 1 (serial type 9) -> 0 (type
             // 8).
             Patch(f, std::string("\x03\x29\x09schema_version", 17),
                   std::string("\x03\x29\x08schema_version", 17));
         }},
        {"a directory",
         [](auto&, const fs::path& f) {
             fs::create_directories(f / "inside");
             WriteFile(f / "inside" / "file", "x");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.spoil(*this, File());
        fs::path wal = File();
        wal += "-wal";
        if (!fs::exists(wal)) WriteFile(wal, RandomBytes(100));
        log.Clear();

        {
            const auto settings = Open();
            ASSERT_TRUE(settings);
            EXPECT_TRUE(settings->All().empty());
            ASSERT_EQ(log.Lines().size(), 1u);
            const std::string& warning = log.Lines().front().text;
            EXPECT_EQ(log.Lines().front().level, LogLevel::Warning);
            EXPECT_TRUE(
                std::regex_match(warning, std::regex(R"(settings\.db is not a readable store \(.+\); )"
                                                     R"(moved aside to settings\.db\.corrupt-\d+; )"
                                                     R"(starting fresh)")))
                << warning;
            const auto aside = CorruptFiles(dir);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_NE(warning.find(aside.front()), std::string::npos);
            if (c.keepsLog) {
                EXPECT_TRUE(fs::exists(dir / (aside.front() + "-wal"))) << "its log goes with it";
            }
            settings->SetInt("LevelNo", 2);
        }
        log.Clear();
        const auto settings = Open();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->GetInt("LevelNo"), 2);
        EXPECT_EQ(log.Lines().size(), 0u);
    }
}

TEST_F(SqliteSettingsTest, RepeatedMoveAsideKeepsEveryEarlierCopy) {
    for (int round = 0; round < 3; ++round) {
        fs::create_directories(dir);
        WriteFile(File(), "garbage " + std::to_string(round));
        ASSERT_TRUE(Open());
    }
    EXPECT_EQ(CorruptFiles(dir).size(), 3u);
}

TEST_F(SqliteSettingsTest, EmptyFileIsANewStore) {
    fs::create_directories(dir);
    WriteFile(File(), "");
    const auto settings = Open();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->All().empty());
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_TRUE(CorruptFiles(dir).empty());
}

TEST_F(SqliteSettingsTest, UnusableDataDirGivesAOneLineErrorAndNoStore) {
    const fs::path file = tmp.Path() / "a-file";
    WriteFile(file, "x");
    std::vector<std::pair<const char*, fs::path>> cases = {
        {"under a regular file", file / "germfall"},
        {"deeper under a regular file", file / "a" / "b"},
        {"a regular file itself", file},
        {"no path", fs::path()},
    };
    // A directory even root cannot create files in.
    if (fs::is_directory("/proc/self")) cases.push_back({"a directory that takes no files", "/proc/self"});
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        OpenResult opened = OpenSqliteSettings(path, log);
        EXPECT_FALSE(opened.store);
        EXPECT_FALSE(opened.error.empty());
        EXPECT_EQ(opened.error.find('\n'), std::string::npos);
        if (!path.empty()) {
            EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
        }
    }
    EXPECT_EQ(ReadFile(file), "x");
}

TEST_F(SqliteSettingsTest, OneWriterPerDataDirAndReadersBesideIt) {
    Store({{"LevelNo", StoredValue::Int(4)}});
    auto first = Open();
    ASSERT_TRUE(first);
    first->SetInt("LevelNo", 5);
    first->EndFrame();

    OpenResult second = OpenSqliteSettings(dir, log, StoreAccess::Write);
    EXPECT_FALSE(second.store);
    EXPECT_NE(second.error.find("is in use by process " + std::to_string(getpid())), std::string::npos)
        << second.error;
    EXPECT_EQ(second.error.find('\n'), std::string::npos);

    // A reader sees what the writer committed, and can change nothing.
    OpenResult reader = OpenSqliteSettings(dir, log, StoreAccess::Read);
    ASSERT_TRUE(reader.store) << reader.error;
    {
        Settings view(std::move(reader.store), &log);
        EXPECT_EQ(view.GetInt("LevelNo"), 5);
        view.SetInt("LevelNo", 99);
        EXPECT_FALSE(view.Close());
    }
    first->SetInt("TotallCoins", 7);
    EXPECT_TRUE(first->Close());
    first.reset();

    const auto after = Open();
    ASSERT_TRUE(after) << "the lock outlived its store";
    EXPECT_EQ(after->GetInt("LevelNo"), 5);
    EXPECT_EQ(after->GetInt("TotallCoins"), 7);
}

// Commits far faster than real time, where background checkpoints never catch up: the log beside the
// store still stays within its limit, and nothing committed is lost on the way.
TEST_F(SqliteSettingsTest, TheLogStaysWithinItsLimitAtAnyRateOfCommits) {
    const auto settings = Open();
    ASSERT_TRUE(settings);
    fs::path wal = File();
    wal += "-wal";
    std::uintmax_t largest = 0;
    for (int frame = 1; frame <= 20000; ++frame) {
        settings->SetInt("Frame", frame);
        settings->SetInt("Gun" + std::to_string(frame % 6) + "Damage", frame);
        settings->EndFrame();
        ASSERT_EQ(settings->PendingCount(), 0u) << "frame " << frame << " was not committed";
        if (frame % 50 == 0) {
            std::error_code ec;
            largest = std::max(largest, fs::file_size(wal, ec));
        }
    }
    // Four times the 512 KB limit at the most, and a commit past it.
    EXPECT_LE(largest, 2u * 1024u * 1024u + 64u * 1024u);
    EXPECT_GT(largest, 0u);
    settings->Close();
    const auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("Frame"), 20000);
    EXPECT_EQ(again->GetInt("Gun2Damage"), 20000);
}

}  // namespace
}  // namespace gf
