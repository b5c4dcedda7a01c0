#pragma once

// The base of every test that runs an engine of its own: a fresh scratch folder for the
// test, the log captured while it runs (and shown when it fails), and frames at the
// engine's own rate. A fixture builds `eng` in its SetUp, the way its test needs it.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LogLine {
    engine::LogSeverity severity;
    std::string text;
};

class EngineFixture : public ::testing::Test {
protected:
    // `kind` names the scratch folder (see TestDir).
    explicit EngineFixture(std::string kind) : kind(std::move(kind)) {}

    void SetUp() override
    {
        dir = TestDir(kind);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        previousSink = engine::SetLogSink([this](engine::LogSeverity s, std::string_view m) {
            for (const std::string& prefix : uncapturedPrefixes)
                if (m.starts_with(prefix)) return;
            logs.push_back({s, std::string(m)});
        });
    }

    void TearDown() override
    {
        if (HasFailure())
            for (const LogLine& line : logs)
                std::cerr << "log: " << line.text << "\n";
        eng.reset();
        engine::SetLogSink(previousSink);
        std::filesystem::remove_all(dir);
    }

    void Frame() { eng->Step(engine::Time::FrameSeconds); }

    // The texts of the captured log lines, in order.
    std::vector<std::string> LogTexts() const
    {
        std::vector<std::string> texts;
        for (const LogLine& line : logs)
            texts.push_back(line.text);
        return texts;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::vector<LogLine> logs;
    // Lines that start so are not captured: what a fixture's stand-ins log by their nature
    // (they still count for the logged-error rule, which the fixture declares).
    std::vector<std::string> uncapturedPrefixes;

private:
    std::string kind;
    engine::LogSink previousSink;
};
