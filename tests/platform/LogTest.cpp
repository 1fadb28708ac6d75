// The diagnostic log keeps the newest lines for the report.
#include <gtest/gtest.h>

#include "platform/Log.h"

namespace gf {
namespace {

TEST(LogTest, KeepsTheNewestLinesUpToItsCapacity) {
    Log log(3);
    log.SetEcho(false);
    log.Info("a");
    log.Warning("b");
    log.Info("c");
    log.Info("d");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines().front().text, "b");
    EXPECT_EQ(log.Lines().front().level, LogLevel::Warning);
    EXPECT_FALSE(log.Contains("a"));
    EXPECT_TRUE(log.Contains("d"));
    log.Info("d");
    EXPECT_EQ(log.Count("d"), 2);
}

}  // namespace
}  // namespace gf
