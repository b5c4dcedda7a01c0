#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

// A scratch folder for the running test, "fortydays-KIND-PID-TEST" under the system's
// temporary folder. The process id keeps two checkouts' suites, run at once on one
// machine, out of each other's files.
inline std::filesystem::path TestDir(std::string_view kind)
{
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name ("Case/3") must not make a folder inside another.
    std::replace(test.begin(), test.end(), '/', '_');
    return std::filesystem::temp_directory_path() /
           ("fortydays-" + std::string(kind) + "-" + std::to_string(::getpid()) + "-" + test);
}
