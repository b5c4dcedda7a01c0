/*
 * Checks that game log calls reach the engine's log sink with the matching severity and unchanged
 * text. The fixture swaps in a sink that copies each message into a list, and puts the former sink
 * back afterwards so no later log call reaches a fixture that is gone.
 */
#include "System/Log.h"

#include "engine/core/Log.h"
#include "support/LoggedErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Captured {
    engine::LogSeverity severity;
    std::string text;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = engine::SetLogSink([this](engine::LogSeverity s, std::string_view m) {
            // Copied into a string because the view need not outlive the call.
            lines.push_back({s, std::string(m)});
        });
    }
    void TearDown() override { engine::SetLogSink(previous); }

    std::vector<Captured> lines;
    engine::LogSink previous;
};

TEST_F(LogTest, LevelsReachTheMatchingEngineSeverityWithoutDecoration)
{
    ExpectErrorLog("读取资源失败");
    Log::Info("读档成功");
    Log::Warning("w");
    Log::Error("读取资源失败");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].severity, engine::LogSeverity::Info);
    EXPECT_EQ(lines[0].text, "读档成功");
    EXPECT_EQ(lines[1].severity, engine::LogSeverity::Warning);
    EXPECT_EQ(lines[2].severity, engine::LogSeverity::Error);
    EXPECT_EQ(lines[2].text, "读取资源失败");
}

TEST_F(LogTest, DebugAndUnknownLevelsProduceNothing)
{
    Log::Print(LogLevel::Debug, "hidden");
    Log::Print(static_cast<LogLevel>(4), "hidden");
    Log::Print(static_cast<LogLevel>(-1), "hidden");
    EXPECT_TRUE(lines.empty());
}

} // namespace
