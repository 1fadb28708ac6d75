// The binary's command line, settings tool and report.
#include <gtest/gtest.h>

#include "support/RunBinary.h"

namespace gf::test {
namespace {

TEST(CommandLineTest, BadArgumentsGiveOneLineAndExitCodeTwo) {
    const char* bad[] = {"--frames", "--frames -3", "--nonsense", "--levels 2", "settings", "settings set"};
    for (const char* args : bad) {
        const BinaryRun r = RunGermfall(args);
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
    }
}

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
    const BinaryRun alone = RunGermfall("--headless --frames 1 --pilot-skill 0.5");
    EXPECT_EQ(alone.exitCode, 2) << alone.output;
    EXPECT_NE(alone.output.find("--autoplay"), std::string::npos) << alone.output;
}

TEST(CommandLineTest, WindowSizeAndSafeAreaAreCheckedAndReachTheScreen) {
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
    const std::string d = " --data-dir " + Quote(dir.path());
    EXPECT_EQ(RunGermfall("settings set LevelNo 4" + d).exitCode, 0);
    EXPECT_EQ(RunGermfall("settings set Sensitivity 7.5" + d).exitCode, 0);
    EXPECT_EQ(RunGermfall("settings set Gun3Damage 2" + d).exitCode, 0);
    EXPECT_EQ(RunGermfall("settings set Mystery 2" + d).exitCode, 2);
    EXPECT_EQ(RunGermfall("settings set Mystery 2 --int" + d).exitCode, 0);
    EXPECT_EQ(RunGermfall("settings set LevelNo 4.5" + d).exitCode, 2);
    EXPECT_EQ(RunGermfall("settings set LevelNo 99999999999" + d).exitCode, 2);

    const BinaryRun get = RunGermfall("settings get LevelNo" + d);
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.output, "4\n");
    EXPECT_EQ(RunGermfall("settings get Sensitivity" + d).output, "7.5\n");
    EXPECT_EQ(RunGermfall("settings get HighScore" + d).exitCode, 1);
    const BinaryRun list = RunGermfall("settings list" + d);
    EXPECT_EQ(list.output, "Gun3Damage = 2\nLevelNo = 4\nMystery = 2\nSensitivity = 7.5\n");

    EXPECT_EQ(RunGermfall("settings reset" + d).exitCode, 0);
    EXPECT_EQ(RunGermfall("settings list" + d).output, "");
}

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
    const BinaryRun r =
        RunGermfall("--headless --frames 30 --seed 5 --data-dir " + Quote(dir.path()) + " --report " + Quote(report));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto json = ReadJsonFile(report);
    ASSERT_TRUE(json) << "report is not valid JSON";
    EXPECT_EQ((*json)["frames"].n, 30);
    EXPECT_NEAR((*json)["game_time"].n, 0.5, 1e-6);
    for (const char* member : {"scene", "settings", "log", "texts", "objects", "sounds", "levels", "ads"})
        EXPECT_TRUE(json->has(member)) << member;
}

TEST(CommandLineTest, UnknownSceneIsAnError) {
    TempDir dir;
    const BinaryRun r = RunGermfall("--headless --frames 1 --scene Nowhere --data-dir " + Quote(dir.path()));
    EXPECT_EQ(r.exitCode, 2);
}

}  // namespace
}  // namespace gf::test
