// Faults from outside the game: kills at any moment, broken store files, hostile stored values, and the
// promises that hold under them (progress never goes back, the same seed plays the same game, memory stays
// bounded over a long run).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "content/tuning/LevelLimit.h"
#include "e2e/ReportParts.h"
#include "support/ChildProcess.h"
#include "support/RunBinary.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

std::string DirArg(const std::string& dir) {
    return " --data-dir " + Quote(dir);
}

// `germfall settings list` as key -> value; exit code in *code.
std::map<std::string, double> ListSettings(const std::string& dir, int* code) {
    const BinaryRun r = RunGermfall("settings list" + DirArg(dir));
    *code = r.exitCode;
    std::map<std::string, double> values;
    const std::regex line(R"(^(\S+) = (\S+)$)");
    std::istringstream in(r.output);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line)) values[m[1]] = std::strtod(m[2].str().c_str(), nullptr);
    }
    return values;
}

std::vector<std::string> MovedAside(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            names.push_back(name);
    }
    return names;
}

bool Sane(const BinaryRun& r) {
    return r.output.find("runtime error") == std::string::npos &&
           r.output.find("Sanitizer") == std::string::npos;
}

TEST(FaultTest, KillNineAtAnyMomentKeepsTheStoreAndNeverLosesProgress) {
    TempDir d;
    // The kill times come from a fixed seed so that a failure can be run again; GF_FAULT_SEED tries others.
    // Every failure prints the seed it ran with.
    const unsigned seed = std::getenv("GF_FAULT_SEED")
                              ? static_cast<unsigned>(std::strtoul(std::getenv("GF_FAULT_SEED"), nullptr, 10))
                              : 2112u;
    SCOPED_TRACE("GF_FAULT_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    // A loaded machine starts the game slowly: the kill times reach to twice what one run takes to get into
    // its level and a second of it, so that kills land in the level however busy the machine is.
    int latestMs = 400;
    {
        TempDir warmUp;
        const auto start = std::chrono::steady_clock::now();
        const BinaryRun r =
            RunGermfall("--headless --scene FPS --autoplay --seconds 1 --seed 1" + DirArg(warmUp.path()));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto took = std::chrono::steady_clock::now() - start;
        latestMs = std::max(
            latestMs,
            2 * static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    }
    SCOPED_TRACE("kill times from 20 to " + std::to_string(latestMs) + " ms");
    const char* watched[] = {"LevelNo", "GamesPlayed", "HighScore"};
    std::map<std::string, double> before;
    for (int run = 0; run < 50; ++run) {
        const int ms = std::uniform_int_distribution<int>(20, latestMs)(rng);
        ChildProcess game({"--headless", "--scene", "FPS", "--autoplay", "--seed", std::to_string(run + 1),
                           "--data-dir", d.path()});
        ASSERT_TRUE(game.started());
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        game.Kill(SIGKILL);
        const ChildEnd end = game.Wait();
        EXPECT_EQ(end.signal, SIGKILL) << "run " << run << " ended by itself (exit " << end.exitCode << ")";

        int code = -1;
        const auto after = ListSettings(d.path(), &code);
        ASSERT_EQ(code, 0) << "run " << run << ", killed after " << ms << " ms: the store does not reopen";
        for (const char* key : watched) {
            const double was = before.count(key) ? before[key] : 0;
            const double now = after.count(key) ? after.at(key) : 0;
            EXPECT_GE(now, was) << key << " went back in run " << run << ", killed after " << ms << " ms";
        }
        before = after;
    }
    EXPECT_TRUE(MovedAside(d.path()).empty()) << "a kill left a store that had to be moved aside";
    // The runs stored what they played (a level start counts an attempt), so the store was written to while
    // the kills came.
    EXPECT_TRUE(before.count("Stuck")) << "no run got as far as a level";
}

// A first start is killed the moment its store appears on disk, while the store is being made: whatever the
// kill leaves, the read-only tool can read it (no half-made store with a journal only a writer could roll
// back), and the next start plays on.
TEST(FaultTest, KillNineWhileTheFirstStoreIsMadeLeavesOneTheToolReads) {
    for (int run = 0; run < 40; ++run) {
        TempDir d;
        ChildProcess game(
            {"--headless", "--scene", "FPS", "--autoplay", "--seed", "1", "--data-dir", d.path()});
        ASSERT_TRUE(game.started());
        const fs::path dir = d.path();
        const auto appeared = [&] {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(dir, ec))
                if (e.path().filename().string().rfind("settings.db", 0) == 0) return true;
            return false;
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!appeared() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        // A little later each run, so the kills spread over the making of the store.
        std::this_thread::sleep_for(std::chrono::microseconds(50 * run));
        game.Kill(SIGKILL);
        game.Wait();

        int code = -1;
        ListSettings(d.path(), &code);
        EXPECT_EQ(code, 0) << "run " << run << ": the tool cannot read what the kill left";
        const BinaryRun next =
            RunGermfall("--headless --scene FPS --autoplay --seconds 1 --seed 1" + DirArg(d.path()));
        EXPECT_EQ(next.exitCode, 0) << "run " << run << ":\n" << next.output.substr(0, 2000);
        EXPECT_EQ(ListSettings(d.path(), &code).count("Stuck"), 1u) << "run " << run;
        EXPECT_TRUE(MovedAside(d.path()).empty()) << "run " << run << ": a half-made store was moved aside";
    }
}

// Broken stores. Each case spoils dir/settings.db (or the dir) before a short pilot run.
struct BrokenStore {
    const char* name;
    std::function<void(const std::string& dir)> spoil;
    int exitCode;                // 0: the game runs; 2: it refuses with one line
    bool movedAside;             // the file goes to settings.db.corrupt-* with a warning in the report's log
    bool keepsProgress = false;  // the good store's LevelNo 4 is still there afterwards
    const char* warning = nullptr;  // a text the report's log holds exactly once as a warning
    std::function<void(const std::string& dir)> check = {};  // more to check afterwards
};

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

// A store the game made itself, holding LevelNo 4.
void GoodStore(const std::string& dir) {
    ASSERT_EQ(RunGermfall("settings set LevelNo 4" + DirArg(dir)).exitCode, 0);
}

void Sql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::string Db(const std::string& dir) {
    return dir + "/settings.db";
}

std::vector<std::string> Named(const std::string& dir, const std::string& pattern) {
    std::vector<std::string> names;
    const std::regex re(pattern);
    for (const auto& e : fs::directory_iterator(dir))
        if (std::regex_match(e.path().filename().string(), re)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A log another SQLite database wrote: taken while that database was open, so it still holds its pages.
std::string ForeignLog(const std::string& dir) {
    const std::string other = dir + "/elsewhere/other.db";
    fs::create_directories(dir + "/elsewhere");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE scores(name TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES ('someone', 12345);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string log = ReadFile(other + "-wal");
    sqlite3_close(db);
    fs::remove_all(dir + "/elsewhere");
    return log;
}

// The root page of a table of junk beside the settings is overwritten: the file fails its integrity check,
// but every stored value is still on pages of its own.
void DamageAPageElsewhere(const std::string& dir) {
    Sql(Db(dir),
        "CREATE TABLE junk(x);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO junk SELECT randomblob(200) FROM n;");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db(dir).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'junk'", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    const int page = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    ASSERT_GT(page, 1);
    std::fstream f(Db(dir), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
    const std::string junk = RandomBytes(4096, 3);
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// The good store plus seventeen more values (eighteen in all), one of them of a type no reader knows.
void EighteenWithOneOfAnUnknownType(const std::string& dir) {
    GoodStore(dir);
    std::string sql = "PRAGMA ignore_check_constraints = 1;";
    for (int gun = 0; gun < 16; ++gun)
        sql += "INSERT INTO settings VALUES ('Gun" + std::to_string(gun) + "Damage', 0, " +
               std::to_string(gun) + ", NULL);";
    sql += "INSERT INTO settings VALUES ('Theme', 7, 3, NULL);";
    Sql(Db(dir), sql.c_str());
}

std::string AsideRows(const std::string& dir) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open(Db(dir).c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT key, type, quote(ivalue) FROM aside ORDER BY key",
            [](void* out, int n, char** cells, char**) {
                for (int k = 0; k < n; ++k)
                    *static_cast<std::string*>(out) +=
                        std::string(cells[k] ? cells[k] : "") + (k + 1 < n ? " " : "\n");
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

TEST(FaultTest, BrokenStoresAreMovedAsideOrRefusedWithOneLine) {
    const std::vector<BrokenStore> cases = {
        {"an empty file", [](const std::string& d) { Write(Db(d), ""); }, 0, false},
        {"a database cut in half",
         [](const std::string& d) {
             GoodStore(d);
             Sql(Db(d),
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                 "INSERT INTO settings SELECT 'Key' || i, 0, i, NULL FROM n");
             fs::resize_file(Db(d), fs::file_size(Db(d)) / 2);
         },
         0, true},
        {"random bytes", [](const std::string& d) { Write(Db(d), RandomBytes(8192, 1)); }, 0, true},
        {"a text file", [](const std::string& d) { Write(Db(d), "LevelNo=40\nTotallCoins=999999\n"); }, 0,
         true},
        {"a directory", [](const std::string& d) { fs::create_directories(Db(d) + "/inside"); }, 0, true},
        {"a FIFO", [](const std::string& d) { ASSERT_EQ(::mkfifo(Db(d).c_str(), 0644), 0); }, 0, true},
        {"a symlink to nowhere",
         [](const std::string& d) { fs::create_symlink(d + "/gone/settings.db", Db(d)); }, 0, true},
        {"another program's database",
         [](const std::string& d) { Sql(Db(d), "CREATE TABLE scores(name TEXT, points INTEGER)"); }, 0, true},
        {"a newer schema version",
         [](const std::string& d) {
             GoodStore(d);
             Sql(Db(d), "UPDATE meta SET value = 2 WHERE key = 'schema_version'");
         },
         0, true},
        {"the right tables holding values of the wrong kind",
         [](const std::string& d) {
             GoodStore(d);
             Sql(Db(d),
                 "INSERT OR REPLACE INTO settings VALUES ('LevelNo', 0, 'banana', x'00ff');"
                 "INSERT OR REPLACE INTO settings VALUES ('GunNo', 0, 9e99, NULL);"
                 "INSERT OR REPLACE INTO settings VALUES ('Theme', 0, -9e99, 'x');"
                 "INSERT OR REPLACE INTO settings VALUES ('Sensitivity', 1, NULL, 'fast');"
                 "INSERT OR REPLACE INTO settings VALUES ('TotallCoins', 1, 5, 1e300);"
                 "INSERT OR REPLACE INTO settings VALUES (x'ff00fe', 0, 1, NULL);");
         },
         0, false, false, "5 stored values could not be read as stored",
         [](const std::string& d) {
             // Kept cell for cell where a person can find them, not read as 0 or a clamped number.
             EXPECT_EQ(AsideRows(d),
                       "GunNo 0 9.0e+99\nLevelNo 0 'banana'\nSensitivity 1 NULL\nTheme 0 -9.0e+99\n"
                       "TotallCoins 1 5\n");
         }},
        {"eighteen values, one of an unknown type", EighteenWithOneOfAnUnknownType, 0, true, true,
         "the 17 stored values that could still be read are kept",
         [](const std::string& d) {
             int code = -1;
             const auto values = ListSettings(d, &code);
             EXPECT_EQ(values.count("Gun15Damage") ? values.at("Gun15Damage") : -1, 15);
             EXPECT_EQ(values.count("Theme"), 0u) << "a type no reader knows came along";
         }},
        {"a damaged page elsewhere, every value still readable",
         [](const std::string& d) {
             GoodStore(d);
             DamageAPageElsewhere(d);
         },
         0, true, true, "the 1 stored value that could still be read is kept"},
        {"a -wal of garbage beside a good store",
         [](const std::string& d) {
             GoodStore(d);
             Write(Db(d) + "-wal", RandomBytes(64 * 1024, 2));
         },
         0, false, true},
        {"another database's -wal beside a good store",
         [](const std::string& d) {
             GoodStore(d);
             const std::string log = ForeignLog(d);
             ASSERT_GT(log.size(), 32u);
             Write(Db(d) + "-wal", log);
             Write(d + "/expected-db", ReadFile(Db(d)));
             Write(d + "/expected-wal", log);
         },
         0, false, true, "the store is used without that log",
         [](const std::string& d) {
             // The player's files exactly as they were before the run, set aside together.
             const auto stray = Named(d, R"(settings\.db\.stray-\d+)");
             ASSERT_EQ(stray.size(), 1u);
             EXPECT_EQ(ReadFile(d + "/" + stray[0]), ReadFile(d + "/expected-db"));
             EXPECT_EQ(ReadFile(d + "/" + stray[0] + "-wal"), ReadFile(d + "/expected-wal"));
         }},
        {"a -wal that is a directory",
         [](const std::string& d) {
             GoodStore(d);
             fs::create_directories(Db(d) + "-wal/inside");
         },
         0, false, true, "settings.db-wal is not a regular file; moved aside unread",
         [](const std::string& d) { EXPECT_EQ(Named(d, R"(settings\.db\.in-the-way-\d+-wal)").size(), 1u); }},
        {"a -wal that is a FIFO",
         [](const std::string& d) {
             GoodStore(d);
             ASSERT_EQ(::mkfifo((Db(d) + "-wal").c_str(), 0644), 0);
         },
         0, false, true, "settings.db-wal is not a regular file; moved aside unread"},
        {"a -shm that is a FIFO",
         [](const std::string& d) {
             GoodStore(d);
             ASSERT_EQ(::mkfifo((Db(d) + "-shm").c_str(), 0644), 0);
         },
         0, false, true, "settings.db-shm is not a regular file; moved aside unread"},
        {"the data dir under a regular file", [](const std::string& d) { Write(d + "/plain", "x"); }, 2,
         false},
    };
    for (const BrokenStore& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        c.spoil(tmp.path());
        const std::string dir = c.exitCode == 2 ? tmp.path() + "/plain/germfall" : tmp.path();
        const std::string report = tmp.path() + "/report.json";
        const BinaryRun r = RunGermfall("--headless --scene FPS --autoplay --seconds 5 --seed 2" +
                                        DirArg(dir) + " --report " + Quote(report));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_TRUE(Sane(r)) << r.output;
        if (c.exitCode != 0) {
            EXPECT_EQ(r.output.rfind("germfall: ", 0), 0u) << r.output;
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
            continue;
        }
        const auto json = ReadJsonFile(report);
        ASSERT_TRUE(json);
        EXPECT_EQ(CountLogLines(*json, "warning", "moved aside to settings.db.corrupt-"),
                  c.movedAside ? 1 : 0);
        EXPECT_EQ(MovedAside(dir).size(), c.movedAside ? 1u : 0u);
        // What is left is a store the next run and the settings tool open cleanly.
        int code = -1;
        const auto values = ListSettings(dir, &code);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(values.count("Stuck")) << "the run's progress was not stored";
        if (c.keepsProgress) {
            EXPECT_EQ(values.count("LevelNo") ? values.at("LevelNo") : 0, 4);
        }
        if (c.warning) {
            EXPECT_EQ(CountLogLines(*json, "warning", c.warning), 1) << c.warning;
        }
        for (const Json& line : (*json)["log"].a)
            EXPECT_EQ(line["text"].s.find('\n'), std::string::npos) << "a log line of several lines";
        if (c.check) c.check(dir);
        EXPECT_TRUE(Named(dir, R"(settings\.db\.(opening|check).*)").empty()) << "a working copy was left";
    }
}

// A store the player's account may not read, and a data dir it may not write: the game says so in one line
// and leaves the store as it was (it is the player's progress, only out of reach). Root reads and writes
// anything, so as root the game runs as "nobody" here.
TEST(FaultTest, AStoreOutOfReachIsRefusedAndLeftAsItWas) {
    const bool root = ::geteuid() == 0;
    if (root && std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is missing";
    const std::string runner = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    const struct {
        const char* name;
        fs::path (*target)(const fs::path& dir);
        fs::perms perms;
    } cases[] = {
        {"an unreadable store", [](const fs::path& dir) { return dir / "settings.db"; }, fs::perms::none},
        {"a read-only data dir", [](const fs::path& dir) { return dir; },
         fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
             fs::perms::others_read | fs::perms::others_exec},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path dir = fs::path(tmp.path()) / "data";
        fs::create_directories(dir);
        GoodStore(dir.string());
        if (root) {
            fs::permissions(tmp.path(),
                            fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
            for (const fs::path& p : {dir, dir / "settings.db"})
                ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
        }
        const fs::path target = c.target(dir);
        const fs::perms was = fs::status(target).permissions();
        fs::permissions(target, c.perms);

        // A copy the other account can reach, wherever the build is.
        const fs::path game = fs::path(tmp.path()) / "germfall";
        fs::copy_file(BinaryPath(), game);
        const BinaryRun r =
            RunCommand(runner + " " + Quote(game.string()) +
                       " --headless --scene FPS --autoplay --seconds 3" + DirArg(dir.string()));
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_TRUE(Sane(r)) << r.output;
        EXPECT_EQ(r.output.rfind("germfall: ", 0), 0u) << r.output;
        EXPECT_NE(r.output.find("settings store"), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;

        fs::permissions(target, was);
        EXPECT_TRUE(MovedAside(dir.string()).empty());
        int code = -1;
        const auto values = ListSettings(dir.string(), &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(values.count("LevelNo") ? values.at("LevelNo") : 0, 4) << "the progress was touched";
    }
}

// Stored values no screen of the game offers, set through the settings tool. Each run starts on the main
// menu, so the menu and the level both read them, and plays until a level ends (win or loss).
struct HostileCase {
    const char* name;
    std::vector<std::string> sets;  // "KEY VALUE" for `settings set`
    // A value with a fallback plays exactly the game of its fallback stored plainly: these sane values
    // (nothing: a fresh store), compared level by level and by the coin balance. Without: nullopt.
    std::optional<std::vector<std::string>> playsLike;
    const char* warning;  // what every warning of the run says; nullptr: no warning at all
    std::vector<std::pair<const char*, double>> after;  // stored values once the run is over
};

// One run of the pilot from the menu on a store holding `sets`.
std::optional<Json> PlayStored(const std::vector<std::string>& sets) {
    TempDir d;
    for (const std::string& kv : sets) {
        EXPECT_EQ(RunGermfall("settings set " + kv + DirArg(d.path())).exitCode, 0) << kv;
    }
    const ReportedRun r = RunWithReport(
        "--headless --scene Menu --autoplay --levels 1 --seconds 120 --seed 3" + DirArg(d.path()),
        d.path() + "/report.json");
    EXPECT_EQ(r.run.exitCode, 0) << r.run.output.substr(0, 2000);
    EXPECT_TRUE(Sane(r.run)) << r.run.output.substr(0, 4000);
    return r.report;
}

// The stored int `key` as `sets` sets it, or def.
double SetValue(const std::vector<std::string>& sets, const std::string& key, double def) {
    for (const std::string& kv : sets)
        if (kv.rfind(key + " ", 0) == 0) return std::strtod(kv.c_str() + key.size() + 1, nullptr);
    return def;
}

// The levels played, without the coin balances (a stored balance shifts them and nothing else).
std::string LevelsWithoutCoins(const Json& report) {
    Json levels = report["levels"];
    for (Json& l : levels.a) l.o.erase("coins");
    return Canon(levels);
}

const std::string kLevelPastCountingText =
    "stored LevelNo 2147483647 is past the last level whose numbers the game "
    "counts exactly (" +
    std::to_string(tuning::MaxLevelNo()) + "); playing level " + std::to_string(tuning::MaxLevelNo() + 1) +
    "; the stored value is kept aside";
const char* const kLevelPastCounting = kLevelPastCountingText.c_str();

TEST(FaultTest, HostileStoredValuesNeitherCrashNorMisbehave) {
    constexpr double kMax = 2147483647.0;
    const std::vector<std::string> fresh;
    const HostileCase cases[] = {
        {"gun index past the list",
         {"GunNo 99"},
         fresh,
         "Stored gun 99 is not in the gun list; using gun 0",
         {}},
        {"negative gun index", {"GunNo -1"}, fresh, "Stored gun -1 is not in the gun list; using gun 0", {}},
        {"theme index past the list", {"Theme 99"}, fresh, "Theme 99 does not exist; using theme 0", {}},
        {"negative theme index", {"Theme -5"}, fresh, "Theme -5 does not exist; using theme 0", {}},
        {"the largest level number", {"LevelNo 2147483647"}, std::nullopt, kLevelPastCounting, {}},
        {"a negative level number", {"LevelNo -5"}, std::nullopt, nullptr, {}},
        {"negative coins", {"TotallCoins -100"}, fresh, nullptr, {}},
        {"the largest coin balance, and a won level", {"TotallCoins 2147483647"}, fresh, nullptr, {}},
        {"NaN sensitivity", {"Sensitivity nan"}, fresh, nullptr, {}},
        {"huge sensitivity", {"Sensitivity 1e30"}, std::vector<std::string>{"Sensitivity 15"}, nullptr, {}},
        {"huge negative sensitivity",
         {"Sensitivity -1e30"},
         std::vector<std::string>{"Sensitivity 1"},
         nullptr,
         {}},
        {"negative boss layout", {"BossLevelNo -1"}, fresh, nullptr, {}},
        // Offered the skip at once, the pilot takes it; the count starts again after the level.
        {"the largest attempt count", {"Stuck 2147483647"}, std::nullopt, nullptr, {{"Stuck", 0}}},
        {"the largest game count, and the slowest aim",
         {"GamesPlayed 2147483647", "Sensitivity 0"},
         std::vector<std::string>{"GamesPlayed 5", "Sensitivity 1"},
         nullptr,
         {{"GamesPlayed", kMax}}},
        {"the largest scores, and a won level",
         {"HighScore 2147483647", "CurrScore 2147483647"},
         std::nullopt,
         nullptr,
         {{"HighScore", kMax}, {"CurrScore", kMax}}},
        {"the largest upgrades",
         {"Gun0Damage 2147483647", "Gun0FR 2147483647"},
         std::nullopt,
         nullptr,
         {{"Gun0Damage", kMax}, {"Gun0FR", kMax}}},
        // The flag makes the first level a boss level: the first boss, whose win moves the turn on.
        {"a boss level flag on level one",
         {"BossLevel 1"},
         std::nullopt,
         nullptr,
         {{"BossLevel", 0}, {"BossLevelNo", 1}}},
        {"an unknown video reward", {"RV 7"}, fresh, nullptr, {}},
    };
    std::map<std::vector<std::string>, std::optional<Json>> fallbacks;
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto json = PlayStored(c.sets);
        ASSERT_TRUE(json);
        const Json& report = *json;
        EXPECT_EQ(report["scene"].s, "FPS") << "the pilot never got from the menu into a level";

        int warnings = 0;
        for (const Json& line : report["log"].a) {
            if (line["level"].s != "warning") continue;
            ++warnings;
            EXPECT_EQ(line["text"].s, c.warning ? c.warning : "(no warning)");
        }
        EXPECT_EQ(warnings > 0, c.warning != nullptr);

        // Progress counts on from whatever was stored, one level per win, never wrapping.
        const bool won = report["levels"].size() == 1 && report["levels"][0]["result"].s == "won";
        // A level past what the game counts exactly is played as the last one it does, and that one comes
        // round again when won.
        const double last = tuning::MaxLevelNo();
        const double levelBefore = std::min(SetValue(c.sets, "LevelNo", 0), last);
        EXPECT_EQ(StoredOr(report, "LevelNo", 0), std::min(last, levelBefore + (won ? 1 : 0)));
        for (const auto& [key, value] : c.after) EXPECT_EQ(StoredOr(report, key, -1), value) << key;

        if (!c.playsLike) continue;
        auto [it, added] = fallbacks.try_emplace(*c.playsLike);
        if (added) it->second = PlayStored(*c.playsLike);
        ASSERT_TRUE(it->second);
        const Json& plain = *it->second;
        ASSERT_EQ(plain["levels"].size(), 1u) << "the fallback's run ended no level";
        EXPECT_EQ(LevelsWithoutCoins(report), LevelsWithoutCoins(plain));
        const double coinShift =
            SetValue(c.sets, "TotallCoins", 0) - SetValue(*c.playsLike, "TotallCoins", 0);
        EXPECT_EQ(StoredOr(report, "TotallCoins", 0),
                  std::min(kMax, StoredOr(plain, "TotallCoins", 0) + coinShift));
    }
}

// Polls until pred holds or `seconds` of real time have passed.
bool WaitFor(const std::function<bool()>& pred, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pred();
}

// A pilot run that goes on until it is told to stop.
ChildProcess LongPilotRun(const std::string& dir, const std::string& output, const std::string& report = "") {
    std::vector<std::string> args{"--headless", "--scene", "FPS", "--autoplay", "--seconds",
                                  "1000000",    "--seed",  "5",   "--data-dir", dir};
    if (!report.empty()) {
        args.push_back("--report");
        args.push_back(report);
    }
    return ChildProcess(args, output);
}

bool StoredAttempt(const std::string& dir) {
    int code = -1;
    return ListSettings(dir, &code).count("Stuck") > 0 && code == 0;
}

TEST(FaultTest, ASecondGameOnOneDataDirIsRefusedWhileTheToolStillReads) {
    TempDir d;
    GoodStore(d.path());
    ChildProcess first = LongPilotRun(d.path(), d.path() + "/first.txt");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(WaitFor([&] { return StoredAttempt(d.path()); }, 60)) << "the first game never saved";

    const struct {
        const char* args;
        int code;
    } cases[] = {
        {"--headless --frames 1", 2},  {"--headless --scene FPS --autoplay --seconds 2", 2},
        {"settings set LevelNo 9", 2}, {"settings reset", 2},
        {"settings get LevelNo", 0},   {"settings list", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const BinaryRun r = RunGermfall(std::string(c.args) + DirArg(d.path()));
        EXPECT_EQ(r.exitCode, c.code) << r.output;
        EXPECT_TRUE(Sane(r)) << r.output;
        if (c.code == 2) {
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
            EXPECT_NE(r.output.find("is in use by process "), std::string::npos) << r.output;
        }
    }
    EXPECT_TRUE(first.Running()) << "the first game was disturbed";
    int code = -1;
    EXPECT_GE(ListSettings(d.path(), &code)["LevelNo"], 4) << "a refused game or tool wrote anyway";

    // However the first one ends, the data dir is free again.
    first.Kill(SIGKILL);
    first.Wait();
    EXPECT_EQ(RunGermfall("settings set GunNo 0" + DirArg(d.path())).exitCode, 0);
}

// Another program holding the store's write lock (a sqlite3 shell left in a transaction) stands in for a
// disk that takes no more writes: it fails every commit, to the end. The player is told on screen while it
// lasts; the last save names what it could not store, the exit code says so, and the store is unharmed.
TEST(FaultTest, SavesThatFailToTheEndAreToldOnScreenAndAtExit) {
    TempDir d;
    GoodStore(d.path());
    const std::string report = d.path() + "/report.json";
    const std::string output = d.path() + "/output.txt";
    ChildProcess game = LongPilotRun(d.path(), output, report);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(WaitFor([&] { return StoredAttempt(d.path()); }, 60)) << ReadFile(output).substr(0, 2000);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(Db(d.path()).c_str(), &holder), SQLITE_OK);
    sqlite3_busy_timeout(holder, 10000);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(WaitFor(
        [&] { return ReadFile(output).find("could not store the settings") != std::string::npos; }, 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    game.Kill(SIGTERM);
    const ChildEnd end = game.Wait();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.exitCode, 1);
    const std::string out = ReadFile(output);
    std::vector<std::string> errors;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("germfall: ", 0) == 0) errors.push_back(l);
    ASSERT_EQ(errors.size(), 1u) << out.substr(0, 2000);
    EXPECT_NE(errors[0].find("the last progress could not be saved: "), std::string::npos) << errors[0];
    // It names what was lost (which keys the pilot changed meanwhile depends on the moment).
    EXPECT_TRUE(std::regex_search(errors[0], std::regex(R"(saved: [A-Za-z0-9]+.* not stored \()")))
        << errors[0];

    const auto json = ReadJsonFile(report);
    ASSERT_TRUE(json);
    EXPECT_EQ(CountLogLines(*json, "warning", "could not store the settings"), 1);
    bool told = false;
    for (const Json& t : (*json)["texts"].a)
        told = told ||
               (t["name"].s == "saveNoticeText" && t["text"].s.find("cannot be saved") != std::string::npos);
    EXPECT_TRUE(told) << "no notice on screen";

    int code = -1;
    const auto values = ListSettings(d.path(), &code);
    EXPECT_EQ(code, 0);
    EXPECT_GE(values.count("LevelNo") ? values.at("LevelNo") : 0, 4);
    EXPECT_TRUE(MovedAside(d.path()).empty());
}

TEST(FaultTest, CtrlCEndsARunAsClosingTheWindowWould) {
    TempDir d;
    const std::string report = d.path() + "/report.json";
    ChildProcess game = LongPilotRun(d.path(), d.path() + "/output.txt", report);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(WaitFor([&] { return StoredAttempt(d.path()); }, 60));
    game.Kill(SIGINT);
    const ChildEnd end = game.Wait();
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.exitCode, 0);
    const auto json = ReadJsonFile(report);
    ASSERT_TRUE(json) << "the run did not end through its close";
    // The last frame's writes are in the file, and nothing is left to recover.
    int code = -1;
    const auto values = ListSettings(d.path(), &code);
    EXPECT_EQ(values.at("Stuck"), (*json)["settings"]["Stuck"].n);
    EXPECT_FALSE(fs::exists(Db(d.path()) + "-wal") && fs::file_size(Db(d.path()) + "-wal") > 0);
}

// A long headless run commits far faster than real time. Its log beside the store stays within a size
// limit the whole time, also when the run is killed.
TEST(FaultTest, TheStoresLogStaysSmallInALongFastRun) {
    TempDir d;
    ChildProcess game = LongPilotRun(d.path(), d.path() + "/output.txt");
    ASSERT_TRUE(game.started());
    const std::string wal = Db(d.path()) + "-wal";
    std::uintmax_t largest = 0;
    const auto start = std::chrono::steady_clock::now();
    int samples = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(8) && game.Running()) {
        std::error_code ec;
        const auto size = fs::file_size(wal, ec);
        if (!ec) largest = std::max(largest, size);
        ++samples;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(game.Running()) << "the run ended early";
    game.Kill(SIGKILL);
    game.Wait();
    std::error_code ec;
    const auto left = fs::file_size(wal, ec);
    int code = -1;
    const auto values = ListSettings(d.path(), &code);
    std::printf(
        "[ figure   ] log beside the store in an 8 s pilot run (level %d reached): largest %.0f KB over %d "
        "samples, %.0f KB left after kill -9\n",
        static_cast<int>(values.count("LevelNo") ? values.at("LevelNo") : 0), largest / 1024.0, samples,
        ec ? 0.0 : left / 1024.0);
    RecordProperty("largest_wal_kb", std::to_string(largest / 1024));
    // The log starts over past 512 KB and is never let grow past four times that.
    EXPECT_LT(largest, 2100u * 1024u);
    EXPECT_LT(ec ? 0u : left, 2100u * 1024u);
    EXPECT_GT(values.count("LevelNo") ? values.at("LevelNo") : 0, 2) << "too short a run to show anything";
}

TEST(FaultTest, TheSameSeedPlaysTheSameGame) {
    const auto play = [](int seed) {
        TempDir d;
        ReportedRun r = RunWithReport("--headless --scene FPS --autoplay --seconds 60 --seed " +
                                          std::to_string(seed) + DirArg(d.path()),
                                      d.path() + "/report.json");
        EXPECT_EQ(r.run.exitCode, 0) << r.run.output;
        return r.report;
    };
    const auto a = play(7), b = play(7), other = play(8);
    ASSERT_TRUE(a && b && other);
    for (const char* part : {"levels", "settings", "frames", "game_time", "texts", "objects", "sounds"})
        EXPECT_EQ(Canon((*b)[part]), Canon((*a)[part])) << part;
    // And the seed is what decides: another one plays another game.
    EXPECT_NE(Canon((*other)["settings"]) + Canon((*other)["texts"]),
              Canon((*a)["settings"]) + Canon((*a)["texts"]));
}

TEST(FaultTest, TenLevelsOfPilotPlayStayInBoundedMemory) {
    TempDir d;
    const std::string report = d.path() + "/report.json";
    ChildProcess game({"--headless", "--scene", "FPS", "--autoplay", "--levels", "10", "--seconds", "3000",
                       "--seed", "3", "--data-dir", d.path(), "--report", report},
                      d.path() + "/output.txt");
    ASSERT_TRUE(game.started());
    const ChildEnd end = game.Wait();
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    ASSERT_EQ(end.exitCode, 0);
    const auto json = ReadJsonFile(report);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["levels"].size(), 10u);
    const double mb = static_cast<double>(end.peakRssKb) / 1024.0;
    std::printf("[ figure   ] peak resident memory of a 10-level pilot run: %.1f MB%s\n", mb,
                kSanitized ? " (sanitizer build: includes shadow memory and quarantine)" : "");
    RecordProperty("peak_rss_kb", std::to_string(end.peakRssKb));
    // Under the address sanitizer the figure is the sanitizer's more than the game's.
    if (!kSanitized) {
        EXPECT_LT(mb, 300.0);
    }
}

}  // namespace
}  // namespace gf::test
