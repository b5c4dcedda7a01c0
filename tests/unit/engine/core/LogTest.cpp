#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A save's name or a script's line quoted in a message must not reach the console as it is.
TEST(EngineLogTest, LinesReachTheirSinkPrintable)
{
    std::vector<std::string> lines;
    const engine::LogSink previous = engine::SetLogSink(
        [&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    engine::LogWarning("name \x1B[2Jx\ny");
    engine::SetLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"name \\x1B[2Jx\\ny"}));
}

} // namespace
