/*
 * Lays out small folder trees with an empty file as the program and checks which resource roots
 * ResourceRootsFor derives from where it stands or from a roots file beside it. The remaining
 * tests check how a program's own path is found, for the running process and for a name looked up
 * on PATH. The trees lie in one test folder that is wiped around each test, and PATH is changed
 * only through a guard object that restores it.
 */
#include "engine/resources/ResourceRoots.h"

#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since an ofstream does not make them and would write nothing.
void Touch(const fs::path& file, const std::string& text = "")
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// PATH set for one test and put back after it.
class PathVariable {
public:
    explicit PathVariable(const std::string& value)
    {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned. If
        // PATH was unset, saved stays empty and the destructor unsets it again instead of leaving
        // an empty value.
        if (const char* old = std::getenv("PATH")) saved = old;
        setenv("PATH", value.c_str(), 1);
    }
    ~PathVariable()
    {
        if (saved)
            setenv("PATH", saved->c_str(), 1);
        else
            unsetenv("PATH");
    }
    // A copy would put PATH back at its own end, while the first object was still meant to hold
    // it.
    PathVariable(const PathVariable&) = delete;
    PathVariable& operator=(const PathVariable&) = delete;

private:
    std::optional<std::string> saved;
};

class ResourceRootsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    const fs::path dir = TestDir("roots");
};

TEST_F(ResourceRootsTest, EachLayoutGivesItsRoots)
{
    struct Case {
        const char* layout;
        const char* program;
        const char* rootsFile; // beside the program, or none
        std::vector<std::string> expected;
    };
    // The "@/" in a roots file stands for the test folder, whose absolute path is known only at
    // run time. Both the game and the tool lead to the same share/fortydays folder.
    const Case cases[] = {
        {"installed game", "usr/games/fortydays", nullptr, {"usr/share/fortydays"}},
        {"installed tool", "usr/bin/fortydays-sim", nullptr, {"usr/share/fortydays"}},
        {"own prefix", "home/p/.local/games/fortydays", nullptr, {"home/p/.local/share/fortydays"}},
        {"build tree",
         "b/app/fortydays",
         "@/b/resources\n@/src/resources\n",
         {"b/resources", "src/resources"}},
        {"build tree, blank and relative lines skipped",
         "b/tools/sim/fortydays-sim",
         "\nrelative/resources\n@/b/resources\n",
         {"b/resources"}},
        // A roots file naming nothing must not leave the program with no roots at all.
        {"empty roots file", "usr/games/fortydays", "\n", {"usr/share/fortydays"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Wipes the tree again for each case: the first and last use the same program path, and
        // files left by one must not decide another.
        SetUp();
        const fs::path program = dir / c.program;
        Touch(program);
        if (c.rootsFile) {
            std::string text = c.rootsFile;
            // Replaces two characters, the "@" and the slash after it, because the slash is put
            // back with the folder's path.
            for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
                text.replace(at, 2, dir.string() + "/");
            Touch(program.parent_path() / engine::ResourceRootsFile, text);
        }
        std::vector<fs::path> expected;
        for (const std::string& root : c.expected)
            expected.push_back(dir / root);
        // The order counts too: roots read from the file come in the order of its lines.
        EXPECT_EQ(engine::ResourceRootsFor(program), expected);
    }
}

TEST_F(ResourceRootsTest, ThisExecutableIsTheRunningProgramWhateverArgv0Says)
{
    for (const char* argv0 :
         {"fortydays", "./somewhere/else", "", static_cast<const char*>(nullptr)}) {
        // A null argv0 is among the cases and cannot be streamed as a string, so the trace names
        // it in words.
        SCOPED_TRACE(argv0 ? argv0 : "(null)");
        const fs::path self = engine::ThisExecutable(argv0);
        EXPECT_TRUE(self.is_absolute());
        // Ties the test to the name of the test program, which must change here if the program is
        // renamed.
        EXPECT_EQ(self.filename(), "unit_tests");
        EXPECT_TRUE(fs::is_regular_file(self));
    }
}

TEST_F(ResourceRootsTest, ABareNameIsFoundOnPathInItsOrder)
{
    Touch(dir / "second" / "fortydays");
    Touch(dir / "third" / "fortydays");
    // The folder "first" is never created, so the search has to pass over it, and "second" must
    // win over "third". The object has to live until the end of the test, as PATH goes back when
    // it is destroyed.
    const PathVariable path((dir / "first").string() + ":" + (dir / "second").string() + ":" +
                            (dir / "third").string());
    EXPECT_EQ(engine::ExecutableNamed("fortydays"), dir / "second" / "fortydays");
    // A name with slashes is taken as a path and not searched for; otherwise the copy in "second"
    // would be found.
    EXPECT_EQ(engine::ExecutableNamed((dir / "third" / "fortydays").c_str()),
              dir / "third" / "fortydays");
}

} // namespace
