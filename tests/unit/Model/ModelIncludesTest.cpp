// The model is the part of the game that runs without the engine: its folder includes the
// tables' records, Son's core and itself, never the engine, a system, a screen or Util.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(ModelIncludesTest, TheModelIncludesNothingAboveIt)
{
    const fs::path model = fs::path(FORTYDAYS_UNIT_TESTS) / ".." / ".." / "game" / "Model";
    const std::vector<std::string> allowed = {"\"Model/", "\"Gen/", "\"Son/Core/", "\"Son/Object/",
                                              "<"};
    int files = 0;
    for (const auto& entry : fs::directory_iterator(model)) {
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.rfind("#include", 0) != 0) continue;
            const std::string target = line.substr(line.find_first_of("\"<"));
            bool ok = false;
            for (const std::string& prefix : allowed)
                ok = ok || target.rfind(prefix, 0) == 0;
            EXPECT_TRUE(ok) << entry.path().filename().string() << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(files, 0) << model;
}

} // namespace
