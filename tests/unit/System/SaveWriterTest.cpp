#include "System/SaveWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("fortydays-savewriter-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A file that cannot be written: its folder does not exist.
    fs::path Unwritable() const { return folder / "missing" / "save.son"; }

    fs::path folder;
};

// A file that must never be ahead of another (the game's beside the board's) is written
// only when the write it waits for was made; one that does not wait is written anyway.
TEST_F(SaveWriterTest, AWriteThatWaitsForAFailedOneLeavesItsFileAsItWas)
{
    struct Case {
        const char* name;
        bool firstFails;
        bool waits;
        bool written;
    };
    const Case cases[] = {
        {"waits for a write that succeeded", false, true, true},
        {"waits for a write that failed", true, true, false},
        {"waits for nothing after a failure", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path game = folder / "game.son";
        {
            std::ofstream(game, std::ios::binary) << "old";
        }
        SaveWriter writer;
        const uint64_t first =
            writer.Hand(c.firstFails ? Unwritable() : folder / "save.son", "board");
        const uint64_t second = writer.Hand(game, "new", c.waits ? first : 0);
        writer.Finish();
        const std::vector<SaveWriter::Done> done = writer.TakeDone();
        ASSERT_EQ(done.size(), 2u);
        EXPECT_EQ(done[0].ticket, first);
        EXPECT_EQ(done[0].reason.empty(), !c.firstFails);
        EXPECT_EQ(done[1].ticket, second);
        EXPECT_EQ(done[1].file, game);
        EXPECT_EQ(done[1].replaced, c.written);
        EXPECT_EQ(done[1].skipped, !c.written);
        EXPECT_EQ(done[1].reason.empty(), c.written);
        EXPECT_EQ(Read(game), c.written ? "new" : "old");
    }
}

// A write skipped for a failure is itself a failure for whatever waits for it.
TEST_F(SaveWriterTest, ASkippedWriteSkipsTheWritesThatWaitForIt)
{
    const fs::path game = folder / "game.son";
    const fs::path other = folder / "other.son";
    SaveWriter writer;
    const uint64_t failed = writer.Hand(Unwritable(), "board");
    const uint64_t skipped = writer.Hand(game, "game", failed);
    writer.Hand(other, "other", skipped);
    writer.Finish();
    const std::vector<SaveWriter::Done> done = writer.TakeDone();
    ASSERT_EQ(done.size(), 3u);
    EXPECT_FALSE(done[0].skipped);
    EXPECT_FALSE(done[0].reason.empty());
    EXPECT_TRUE(done[1].skipped);
    EXPECT_TRUE(done[2].skipped);
    EXPECT_FALSE(fs::exists(game));
    EXPECT_FALSE(fs::exists(other));
}

} // namespace
