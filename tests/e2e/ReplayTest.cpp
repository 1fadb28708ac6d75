// Recorded sessions: a pilot run recorded and replayed without the pilot ends the same; a committed recording
// still plays; recordings that cannot be played are refused with one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/ReportParts.h"
#include "support/RunBinary.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// Checks recording and replay from outside, by running the binary and comparing reports and
// recording files. A session is recorded in one temporary directory and replayed in another, so
// the two runs share the recording but no stored progress. RunWithReport delivers the exit code
// and the report, Canon turns parts of a report into comparable text, and RecordedFrames supplies
// the length that the replay must reach. The refusal test starts from one good recording and
// derives its damaged files from it.
std::string DirArg(const TempDir& d) {
    return " --data-dir " + Quote(d.path());
}

// The frame count on a recording's end line.
long long RecordedFrames(const std::string& recording) {
    // The last end line is taken by searching backwards, and the newline in the pattern ties the
    // match to the start of a line. The 5 skips the pattern itself, so a text finishing in a line
    // "end 120" gives 120. Without such a line the result is -1, which no real frame count equals.
    const std::string text = ReadFile(recording);
    const std::size_t at = text.rfind("\nend ");
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + 5);
}

// Whole sessions: level ends, scene reloads, and with a weaker pilot game overs, the shop, ads and videos.
TEST(ReplayTest, ARecordedPilotRunReplaysWithoutThePilotToTheSameEnd) {
    const struct {
        const char* name;
        const char* args;
    } cases[] = {
        {"one won level", "--levels 1 --seconds 90 --seed 3"},
        {"four won levels", "--levels 4 --seconds 600 --seed 3"},
        {"wins, losses, shop and ads", "--levels 6 --seconds 900 --seed 5 --pilot-skill 0.5 --ads ready=all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both stores start empty, and the replay gets its own. Equal settings at the end must
        // therefore come from replaying the input, not from values the first run left behind.
        TempDir recorded, replayed;
        const std::string session = recorded.path() + "/session.gfi";
        const ReportedRun a = RunWithReport(std::string("--headless --scene FPS --autoplay ") + c.args +
                                                DirArg(recorded) + " --record " + Quote(session),
                                            recorded.path() + "/report.json");
        ASSERT_EQ(a.run.exitCode, 0) << a.run.output;
        // The report is optional, so it must be known to exist before the dereferences below.
        ASSERT_TRUE(a.report);
        // Something was played and stored, so the comparison below means something.
        EXPECT_GT(StoredOr(*a.report, "TotallCoins", 0), 0);
        EXPECT_GT(CountLogLines(*a.report, "info", "Pilot:"), 0);

        const ReportedRun b = RunWithReport("--headless --replay " + Quote(session) + DirArg(replayed),
                                            replayed.path() + "/report.json");
        ASSERT_EQ(b.run.exitCode, 0) << b.run.output;
        ASSERT_TRUE(b.report);
        EXPECT_EQ(CountLogLines(*b.report, "info", "Pilot:"), 0) << "the replay ran a pilot of its own";
        EXPECT_EQ(CountLogLines(*b.report, "warning", "replay:"), 0) << b.run.output;

        for (const char* part :
             {"levels", "settings", "frames", "game_time", "scene", "texts", "sounds", "ads"})
            EXPECT_EQ(Canon((*b.report)[part]), Canon((*a.report)[part])) << part;
        // A copy is edited because the two reports differ by design in one entry: only the
        // recorded run has a pilot object. Everything else among the objects must match exactly.
        Json objects = (*a.report)["objects"];
        objects.o.erase("pilot");
        EXPECT_EQ(Canon((*b.report)["objects"]), Canon(objects));
        // The frames of the two reports were compared above; this ties them to the recording's own
        // end line as well, so a replay that stops early or runs on is noticed.
        EXPECT_EQ((*b.report)["frames"].n, RecordedFrames(session));
    }
}

// A recording made once and kept with the tests. Its expectation is loose on purpose: it plays to its end
// and stores the level number it stored when it was made. Set GF_RECORD_TEST_DATA=1 to make it again.
TEST(ReplayTest, TheKeptRecordingStillPlaysToItsEnd) {
    const char* source = std::getenv("GF_SOURCE_DIR");
    ASSERT_TRUE(source) << "GF_SOURCE_DIR is not set";
    const fs::path dir = fs::path(source) / "tests/data/replay";
    const std::string recording = (dir / "menu-to-level.gfi").string();
    const std::string expected = (dir / "menu-to-level.expected.json").string();

    // Making the files again does not end the test. It goes on to the checks below, so a new
    // recording is replayed and compared at once.
    if (std::getenv("GF_RECORD_TEST_DATA")) {
        TempDir d;
        fs::create_directories(dir);
        const ReportedRun r = RunWithReport("--headless --scene Menu --autoplay --seconds 6 --seed 11" +
                                                DirArg(d) + " --record " + Quote(recording),
                                            d.path() + "/report.json");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
        ASSERT_TRUE(r.report);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is read back below.
        std::ofstream(expected) << "{\"LevelNo\": " << StoredOr(*r.report, "LevelNo", 0) << "}\n";
    }

    const auto want = ReadJsonFile(expected);
    ASSERT_TRUE(want) << expected;
    TempDir d;
    const ReportedRun r =
        RunWithReport("--headless --replay " + Quote(recording) + DirArg(d), d.path() + "/report.json");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    ASSERT_TRUE(r.report);
    EXPECT_EQ((*r.report)["frames"].n, RecordedFrames(recording));
    // Only the level number is compared, with 0 standing for a value that was not stored, the same
    // default used when the expectation was written.
    EXPECT_EQ(StoredOr(*r.report, "LevelNo", 0), (*want)["LevelNo"].n);
    EXPECT_EQ(CountLogLines(*r.report, "warning", "replay:"), 0) << r.run.output;
}

TEST(ReplayTest, AReplayFromOtherProgressSaysSo) {
    TempDir recorded, replayed;
    const std::string session = recorded.path() + "/s.gfi";
    ASSERT_EQ(RunGermfall("--headless --scene FPS --frames 30 --seed 2" + DirArg(recorded) + " --record " +
                          Quote(session))
                  .exitCode,
              0);
    // The recording began on an empty store, while this one now holds LevelNo 3. The difference
    // has to be made before the replay starts, and it must lead to one warning, not to a refusal:
    // the exit code stays 0.
    ASSERT_EQ(RunGermfall("settings set LevelNo 3" + DirArg(replayed)).exitCode, 0);
    const ReportedRun r = RunWithReport("--headless --replay " + Quote(session) + DirArg(replayed),
                                        replayed.path() + "/r.json");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    ASSERT_TRUE(r.report);
    EXPECT_EQ(CountLogLines(*r.report, "warning", "replay: the stored progress differs"), 1);
}

TEST(ReplayTest, RecordingsThatCannotBePlayedAreRefusedWithOneLine) {
    TempDir files;
    const std::string good = files.path() + "/good.gfi";
    ASSERT_EQ(RunGermfall("--headless --scene FPS --autoplay --frames 120 --seed 4 --data-dir " +
                          Quote(files.path() + "/rec") + " --record " + Quote(good))
                  .exitCode,
              0);
    const std::string text = ReadFile(good);
    // The damaged variants are cut from this text, so it has to be long enough for half of it to
    // be a real fragment.
    ASSERT_GT(text.size(), 100u);
    // Returns the path so that the table below can create a file and name it in one expression.
    // Binary mode keeps the bytes exactly as given.
    const auto write = [&](const std::string& name, const std::string& content) {
        const std::string path = files.path() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    fs::create_directories(files.path() + "/a-directory");

    // The rows cover unusable files, options that contradict the recording, and a recording path
    // that cannot be created. The good recording was made with seed 4 in scene FPS, so asking for
    // seed 5 or scene Menu conflicts with it. The random bytes are given with an explicit length
    // of 13 because they contain a zero byte, which would otherwise end the string early.
    const struct {
        const char* name;
        std::string args;
    } cases[] = {
        {"missing file", "--replay " + Quote(files.path() + "/nothing.gfi")},
        {"a directory", "--replay " + Quote(files.path() + "/a-directory")},
        {"empty file", "--replay " + Quote(write("empty.gfi", ""))},
        {"truncated", "--replay " + Quote(write("half.gfi", text.substr(0, text.size() / 2)))},
        {"no end line", "--replay " + Quote(write("noend.gfi", text.substr(0, text.rfind("end "))))},
        {"a text file", "--replay " + Quote(write("text.gfi", "just some notes\n"))},
        {"random bytes",
         "--replay " + Quote(write("bytes.gfi", std::string("\x7f\x01\xff\x00\x13germfall", 13)))},
        {"a newer format",
         "--replay " + Quote(write("v9.gfi", "germfall-input 9\n" + text.substr(text.find('\n') + 1)))},
        {"another seed", "--seed 5 --replay " + Quote(good)},
        {"another scene", "--scene Menu --replay " + Quote(good)},
        {"with the pilot", "--autoplay --replay " + Quote(good)},
        {"recording at once", "--record " + Quote(files.path() + "/x.gfi") + " --replay " + Quote(good)},
        {"unwritable recording", "--record " + Quote(files.path() + "/no/such/dir/x.gfi")},
    };
    for (const auto& c : cases) {
        TempDir d;
        const BinaryRun r = RunGermfall("--headless --frames 10 " + c.args + DirArg(d));
        EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.output;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Together with the newline count it holds the output to a single line of the
        // program's own.
        EXPECT_EQ(r.output.rfind("germfall: ", 0), 0u) << c.name << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.name << ": " << r.output;
    }
    // A bad recording is refused before the store is touched.
    TempDir untouched;
    // Uses the truncated file that the table above has already written, with a data directory no
    // earlier run has used.
    RunGermfall("--headless --replay " + Quote(files.path() + "/half.gfi") + DirArg(untouched));
    EXPECT_FALSE(fs::exists(untouched.path() + "/settings.db"));
}

}  // namespace
}  // namespace gf::test
