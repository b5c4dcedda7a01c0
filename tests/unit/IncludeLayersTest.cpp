// Each folder of game/ includes only the layers below it: the model, which runs without
// the engine, includes the tables' records, Son's core and itself; the systems include no
// screen (they reach screens through Util's openers).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    const char* folder;
    // An include is allowed when it starts with one of these, when the list is not empty.
    std::vector<std::string> only;
    std::vector<std::string> never;
};

void PrintTo(const Layer& layer, std::ostream* os)
{
    *os << layer.folder;
}

class IncludeLayersTest : public ::testing::TestWithParam<Layer> {};

TEST_P(IncludeLayersTest, AFolderIncludesNothingAboveIt)
{
    const Layer& layer = GetParam();
    const fs::path root = fs::path(FORTYDAYS_UNIT_TESTS) / ".." / ".." / "game" / layer.folder;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.rfind("#include", 0) != 0) continue;
            const std::string target = line.substr(line.find_first_of("\"<"));
            bool ok = layer.only.empty();
            for (const std::string& prefix : layer.only)
                ok = ok || target.rfind(prefix, 0) == 0;
            for (const std::string& prefix : layer.never)
                ok = ok && target.rfind(prefix, 0) != 0;
            EXPECT_TRUE(ok) << fs::relative(entry.path(), root).string() << ":" << number << ": "
                            << line;
        }
    }
    EXPECT_GT(files, 0) << root;
}

INSTANTIATE_TEST_SUITE_P(Game, IncludeLayersTest,
                         ::testing::Values(Layer{"Model",
                                                 {"\"Model/", "\"Gen/", "\"Son/Core/",
                                                  "\"Son/Object/", "<"},
                                                 {}},
                                           Layer{"System", {}, {"\"UI/"}}));

} // namespace
