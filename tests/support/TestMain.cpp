// Shared entry point of every test executable.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Where the game and the sources are, unless the caller says otherwise, so a test program run by hand
    // behaves as under CTest; and no sound device is needed.
    setenv("GF_BINARY", GF_TEST_BINARY, 0);
    setenv("GF_SOURCE_DIR", GF_TEST_SOURCE_DIR, 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
