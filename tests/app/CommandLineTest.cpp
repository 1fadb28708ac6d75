// The binary's command line, settings tool and report.
#include <gtest/gtest.h>

#include "support/RunBinary.h"

namespace gf::test {
namespace {

// The cases cover a missing value, a negative count, an unknown option, an option given without
// the one it depends on (--levels without --autoplay), and a settings command cut short at two
// points.
TEST(CommandLineTest, BadArgumentsGiveOneLineAndExitCodeTwo) {
    const char* bad[] = {"--frames", "--frames -3", "--nonsense", "--levels 2", "settings", "settings set"};
    for (const char* args : bad) {
        const BinaryRun r = RunGermfall(args);
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
        // Counting newlines pins the message to exactly one terminated line: a usage text after
        // the error, or a message with no line end, fails here.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
    }
}

// Numbers are read whole or refused: nothing wraps, saturates, or turns into "no limit". A value let
// through would start a headless run that, given nan or a wrapped limit, would never end.
TEST(CommandLineTest, NumbersOutOfRangeOrNotFiniteAreRefused) {
    // Several rows sit on the edge of a type. 9223372036854775808 is 2^63, one more than a signed
    // 64-bit count holds; 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit seed, so
    // it passes and the next number up is refused. 1e309 is beyond the largest double, about
    // 1.8e308. The --levels and --pilot-skill rows also pass --autoplay, so that the number itself
    // is the reason for the refusal. Quotes inside a row, as in ' 1', carry the leading space
    // through the shell.
    const struct {
        const char* args;
        int code;
    } cases[] = {
        {"--seconds nan", 2},
        {"--seconds -nan", 2},
        {"--seconds NaN", 2},
        {"--seconds inf", 2},
        {"--seconds -inf", 2},
        {"--seconds 1e309", 2},
        {"--seconds -1", 2},
        {"--seconds ' 1'", 2},
        {"--seconds 0.05", 0},
        {"--frames 99999999999999999999", 2},
        {"--frames 9223372036854775808", 2},
        {"--frames 1.5", 2},
        {"--frames 2", 0},
        {"--autoplay --levels 99999999999999999999 --frames 1", 2},
        {"--seed -1 --frames 1", 2},
        {"--seed 18446744073709551616 --frames 1", 2},
        {"--seed 1e3 --frames 1", 2},
        {"--seed 18446744073709551615 --frames 1", 0},
        {"--seed 0 --frames 1", 0},
        {"--pilot-skill 1e309 --autoplay --frames 1", 2},
        {"--ads ready= --frames 1", 2},
        {"--ads result=maybe --frames 1", 2},
        {"--ads load=-1 --frames 1", 2},
        {"--ads show=4000 --frames 1", 2},
        {"--ads ready=all,result --frames 1", 2},
        {"--ads colour=red --frames 1", 2},
        {"--ads ready=none,result=skipped,load=never,show=0.5 --frames 1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // A new directory for each row keeps settings written by an accepted run from reaching the
        // next one.
        TempDir dir;
        const BinaryRun r =
            RunGermfall(std::string("--headless --data-dir ") + Quote(dir.path()) + " " + c.args);
        EXPECT_EQ(r.exitCode, c.code) << r.output;
        if (c.code == 2) {
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
            // With start position 0, rfind can match only at index 0, so this tests that the
            // output begins with the program's prefix.
            EXPECT_EQ(r.output.rfind("germfall: ", 0), 0u) << r.output;
            // The range is named in a few words, not as a 309-digit number.
            EXPECT_LT(r.output.size(), 160u) << r.output;
        }
    }
}

// The accepted range is open at 0 and closed at 1, so both ends are in the table: 0 gives exit
// code 2 and 1 gives 0.
TEST(CommandLineTest, PilotSkillIsAboveZeroAtMostOneAndNeedsThePilot) {
    struct Case {
        const char* skill;
        int code;
    };
    // A value let through would start a one-frame headless run and exit 0.
    const Case cases[] = {{"1", 0},    {"0.05", 0}, {"0", 2},   {"-0.5", 2},
                          {"1.01", 2}, {"nan", 2},  {"inf", 2}, {"half", 2}};
    for (const Case& c : cases) {
        TempDir dir;
        const BinaryRun r = RunGermfall(std::string("--headless --frames 1 --autoplay --pilot-skill ") +
                                        c.skill + " --data-dir " + Quote(dir.path()));
        EXPECT_EQ(r.exitCode, c.code) << c.skill << ": " << r.output;
        if (c.code == 2) {
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.skill;
        }
    }
    // 0.5 is within the range, so the refusal can come only from the absent pilot option, which
    // the message has to name.
    const BinaryRun alone = RunGermfall("--headless --frames 1 --pilot-skill 0.5");
    EXPECT_EQ(alone.exitCode, 2) << alone.output;
    EXPECT_NE(alone.output.find("--autoplay"), std::string::npos) << alone.output;
}

TEST(CommandLineTest, WindowSizeAndSafeAreaAreCheckedAndReachTheScreen) {
    // A window needs exactly two positive whole sizes joined by x; a safe area needs exactly four
    // finite numbers, none below 0, so lists of three and of five are both refused.
    const char* bad[] = {"--window 390",          "--window 390x",         "--window 0x844",
                         "--window 390x844x2",    "--window -390x844",     "--window wide",
                         "--safe-area 0,141,0",   "--safe-area 0,-1,0,0",  "--safe-area 0,nan,0,0",
                         "--safe-area 0,1,0,0,0"};
    for (const char* args : bad) {
        const BinaryRun r = RunGermfall(std::string("--headless --frames 1 ") + args);
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
    }
    // A headless run takes the size too, so phone layouts can be tried without a display.
    TempDir dir;
    const std::string report = dir.path() + "/report.json";
    const BinaryRun r = RunGermfall("--headless --frames 2 --window 390x844 --safe-area 0,47,0,34 --data-dir " +
                                    Quote(dir.path()) + " --report " + Quote(report));
    // Fatal on purpose: after a failed run the report may not exist, and the lines below
    // dereference the parsed result.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto json = ReadJsonFile(report);
    ASSERT_TRUE(json) << "report is not valid JSON";
    EXPECT_EQ((*json)["screen"]["width"].n, 390);
    EXPECT_EQ((*json)["screen"]["height"].n, 844);
}

TEST(CommandLineTest, HelpAndVersion) {
    const BinaryRun help = RunGermfall("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const BinaryRun version = RunGermfall("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("germfall"), std::string::npos);
}

TEST(CommandLineTest, SettingsToolSetsGetsListsAndResets) {
    TempDir dir;
    // Every call below is a separate process on this one directory, so a value read back has been
    // through the stored file. The order of the calls matters: later checks rely on what earlier
    // ones set.
    const std::string d = " --data-dir " + Quote(dir.path());
    EXPECT_EQ(RunGermfall("settings set LevelNo 4" + d).exitCode, 0);
    EXPECT_EQ(RunGermfall("settings set Sensitivity 7.5" + d).exitCode, 0);
    EXPECT_EQ(RunGermfall("settings set Gun3Damage 2" + d).exitCode, 0);
    // A key the tool doesn't know has no type to check the value against, so it is refused until
    // the caller states one, as the next call does with --int.
    EXPECT_EQ(RunGermfall("settings set Mystery 2" + d).exitCode, 2);
    EXPECT_EQ(RunGermfall("settings set Mystery 2 --int" + d).exitCode, 0);
    EXPECT_EQ(RunGermfall("settings set LevelNo 4.5" + d).exitCode, 2);
    EXPECT_EQ(RunGermfall("settings set LevelNo 99999999999" + d).exitCode, 2);

    // Still 4: the two refused writes just above, a fraction and a number beyond 32 bits, must not
    // have touched the stored value.
    const BinaryRun get = RunGermfall("settings get LevelNo" + d);
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.output, "4\n");
    EXPECT_EQ(RunGermfall("settings get Sensitivity" + d).output, "7.5\n");
    // A key that is known but unset gives 1, which a script can tell from the 2 of a bad command.
    EXPECT_EQ(RunGermfall("settings get HighScore" + d).exitCode, 1);
    const BinaryRun list = RunGermfall("settings list" + d);
    // The list is in key order, not in the order of the calls: Gun3Damage was set third and comes
    // first.
    EXPECT_EQ(list.output, "Gun3Damage = 2\nLevelNo = 4\nMystery = 2\nSensitivity = 7.5\n");

    EXPECT_EQ(RunGermfall("settings reset" + d).exitCode, 0);
    EXPECT_EQ(RunGermfall("settings list" + d).output, "");
}

// A value the tool stores must read back as the game reads it; anything else is refused with one line and
// the store keeps what it held.
TEST(CommandLineTest, SettingsToolRefusesWhatTheGameWouldMisread) {
    // 2147483648 is one above the 32-bit signed maximum. 1e39 fits a double but not a float, whose
    // limit is about 3.4e38. Infinity and NaN are accepted for float keys under the spellings
    // shown, while an integer key has no such value and refuses them.
    const struct {
        const char* args;
        int code;
        const char* stored;  // `settings get` of the key afterwards ("" when unset)
    } cases[] = {
        {"LevelNo 8 --float", 2, "3\n"},
        {"LevelNo 8 --int", 0, "8\n"},
        {"Gun2FR 1 --float", 2, ""},
        {"Sensitivity 5 --int", 2, ""},
        {"Sensitivity -inf", 0, "-Infinity\n"},
        {"Sensitivity -nan", 0, "NaN\n"},
        {"Sensitivity 1e39", 2, ""},
        {"Sensitivity ' 5'", 2, ""},
        {"Sensitivity 5x", 2, ""},
        {"Mystery -inf --float", 0, "-Infinity\n"},
        {"TotallCoins -100", 0, "-100\n"},
        {"TotallCoins -inf", 2, ""},
        {"TotallCoins 2147483648", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        const std::string d = " --data-dir " + Quote(dir.path());
        // Gives the LevelNo rows an earlier value: after the refused "8 --float" the key must
        // still read 3, not 8 and not unset.
        ASSERT_EQ(RunGermfall("settings set LevelNo 3" + d).exitCode, 0);
        const std::string args = c.args;
        const std::string key = args.substr(0, args.find(' '));
        const BinaryRun r = RunGermfall("settings set " + args + d);
        EXPECT_EQ(r.exitCode, c.code) << r.output;
        if (c.code == 2) {
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
            // Values such as -inf begin with a dash; this message would mean that one had been
            // taken for an option and the value counted as absent.
            EXPECT_EQ(r.output.find("VALUE is required"), std::string::npos) << r.output;
        }
        const BinaryRun get = RunGermfall("settings get " + key + d);
        // When get fails, its output is an error message, so an empty string stands for "unset" in
        // the comparison.
        EXPECT_EQ(get.exitCode == 0 ? get.output : "", c.stored) << get.output;
    }
}

// A path below a plain file can't be created whatever the user's rights, so the case also holds
// when the tests run as root, where a read-only directory would not stop the write.
TEST(CommandLineTest, AnUnusableDataDirIsAClearError) {
    TempDir dir;
    const std::string file = dir.path() + "/plain-file";
    std::ofstream(file) << "x";
    const BinaryRun r = RunGermfall("--headless --frames 1 --data-dir " + Quote(file + "/sub"));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("germfall:"), std::string::npos);
}

TEST(CommandLineTest, HeadlessRunWritesAReport) {
    TempDir dir;
    const std::string report = dir.path() + "/report.json";
    const BinaryRun r = RunGermfall("--headless --frames 30 --seed 5 --data-dir " + Quote(dir.path()) +
                                    " --report " + Quote(report));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto json = ReadJsonFile(report);
    ASSERT_TRUE(json) << "report is not valid JSON";
    EXPECT_EQ((*json)["frames"].n, 30);
    // 30 frames make 0.5 s, so a headless frame advances the game by 1/60 s however long it really
    // takes; the tolerance absorbs rounding in the sum.
    EXPECT_NEAR((*json)["game_time"].n, 0.5, 1e-6);
    for (const char* member : {"scene", "settings", "log", "texts", "objects", "sounds", "levels", "ads"})
        EXPECT_TRUE(json->has(member)) << member;
}

TEST(CommandLineTest, UnknownSceneIsAnError) {
    TempDir dir;
    // The data directory is usable and the frame count valid, which leaves the scene name as the
    // only cause of the exit code.
    const BinaryRun r = RunGermfall("--headless --frames 1 --scene Nowhere --data-dir " + Quote(dir.path()));
    EXPECT_EQ(r.exitCode, 2);
}

}  // namespace
}  // namespace gf::test
