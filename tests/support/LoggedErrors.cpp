#include "support/LoggedErrors.h"

#include "engine/core/LogWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Declared {
    std::string fragment;
    bool required;
    bool seen = false;
};

// What the running test logged and declared; one test runs at a time in a process.
struct Watched {
    std::vector<std::string> errors;
    std::vector<Declared> declared;
    std::optional<engine::LogWatch> watch;
};

Watched& Current()
{
    static Watched watched;
    return watched;
}

void Declare(std::string_view fragment, bool required)
{
    Current().declared.push_back({std::string(fragment), required});
}

class ErrorLogListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        Watched& watched = Current();
        watched.errors.clear();
        watched.declared.clear();
        watched.watch.emplace([&watched](engine::LogSeverity severity, std::string_view line) {
            if (severity == engine::LogSeverity::Error) watched.errors.emplace_back(line);
        });
    }

    // Runs before the result is printed, while failures still count for the test.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        Watched& watched = Current();
        watched.watch.reset();
        for (const std::string& error : watched.errors) {
            bool expected = false;
            for (Declared& declared : watched.declared)
                if (error.find(declared.fragment) != std::string::npos)
                    expected = declared.seen = true;
            if (!expected) ADD_FAILURE() << "error logged and not declared: " << error;
        }
        for (const Declared& declared : watched.declared)
            if (declared.required && !declared.seen)
                ADD_FAILURE() << "declared error never logged: " << declared.fragment;
    }
};

} // namespace

void ExpectErrorLog(std::string_view fragment)
{
    Declare(fragment, true);
}

void AllowErrorLog(std::string_view fragment)
{
    Declare(fragment, false);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Appended, it is told of a test's end before the printer that reports the result.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorLogListener);
    return RUN_ALL_TESTS();
}
