#include "engine/platform/sdl/FontMemo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>

namespace {

using engine::FontFace;
using engine::FontMemo;
namespace fs = std::filesystem;

class FontMemoTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() /
              ("fortydays-fontmemo-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        // The space in the name checks that a path is read back whole.
        font = dir / "remembered font.ttc";
        memo = FontMemo(dir / "font.txt");
        std::ofstream(font) << "not really a font, but a file fontconfig would never name";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path font;
    // SetUp assigns the real memo, since the folder is not known before then.
    FontMemo memo{""};
};

TEST_F(FontMemoTest, AnUnchangedFontIsRecalledAndSparesTheLookup)
{
    // The file holds no faces, yet index 2 comes back: Recall does not open the font, so a bad
    // face shows only in Open.
    memo.Remember({font, 2});
    const auto recalled = memo.Recall();
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->file, font);
    EXPECT_EQ(recalled->index, 2);
    // Fontconfig would answer with an installed font, never a copy in this folder.
    const fs::path copy = dir / "copied font";
    fs::copy_file(engine::FindChineseFont().file, copy);
    memo.Remember({copy, 0});
    EXPECT_EQ(memo.Open()->Face().file, copy);
    EXPECT_FALSE(fs::exists(dir / "font.txt.part"));
}

// A memo written by hand, or a font damaged in place with its size and time kept, names a
// face that does not open: it must not end the start, but be forgotten and looked up.
TEST_F(FontMemoTest, ARememberedFaceThatDoesNotOpenIsForgottenAndLookedUpAgain)
{
    const fs::path copy = dir / "copied font";
    fs::copy_file(engine::FindChineseFont().file, copy);
    struct Case {
        const char* name;
        FontFace planted;
    };
    // Both files exist and are unchanged since they were remembered, so Recall accepts them and
    // only opening the face can fail.
    const Case cases[] = {
        {"a file that is no font", {font, 0}},
        {"a face past the file's faces", {copy, 99}},
    };
    for (const Case& c : cases) {
        memo.Remember(c.planted);
        ASSERT_TRUE(memo.Recall()) << c.name;
        std::unique_ptr<engine::FontLibrary> fonts;
        ASSERT_NO_THROW(fonts = memo.Open()) << c.name;
        ASSERT_NE(fonts, nullptr) << c.name;
        EXPECT_FALSE(fonts->Face().file == c.planted.file && fonts->Face().index == c.planted.index)
            << c.name;
        const auto recalled = memo.Recall();
        ASSERT_TRUE(recalled) << c.name << ": the new answer is remembered";
        EXPECT_EQ(recalled->file, fonts->Face().file) << c.name;
        EXPECT_EQ(recalled->index, fonts->Face().index) << c.name;
    }
}

// A FIFO at the memo would stall the start until something wrote to it, a symlink at the
// name written through would send the memo into another file.
TEST_F(FontMemoTest, NothingPlantedAtTheMemoStallsOrRedirectsIt)
{
    ASSERT_EQ(::mkfifo((dir / "font.txt").c_str(), 0644), 0);
    EXPECT_FALSE(memo.Recall());
    fs::remove(dir / "font.txt");
    std::ofstream(dir / "other.txt") << "other";
    fs::create_symlink(dir / "other.txt", dir / "font.txt.part");
    memo.Remember({font, 1});
    ASSERT_TRUE(memo.Recall());
    std::ifstream other(dir / "other.txt");
    std::string text;
    other >> text;
    EXPECT_EQ(text, "other");
}

struct Staleness {
    const char* name;
    std::function<void(const fs::path& font, const fs::path& memoFile)> change;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Staleness.
// Failures then print the case's name.
void PrintTo(const Staleness& s, std::ostream* os)
{
    *os << s.name;
}

class FontMemoStaleTest : public FontMemoTest, public testing::WithParamInterface<Staleness> {};

TEST_P(FontMemoStaleTest, FallsBackToFontconfigAndRemembersItsAnswer)
{
    memo.Remember({font, 0});
    // The change comes after Remember, so it makes a memo stale that was good a moment before.
    GetParam().change(font, dir / "font.txt");
    EXPECT_FALSE(memo.Recall());
    const FontFace found = memo.Open()->Face();
    EXPECT_NE(found.file, font);
    const auto recalled = memo.Recall();
    ASSERT_TRUE(recalled) << "the new answer is remembered";
    EXPECT_EQ(recalled->file, found.file);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FontMemoStaleTest,
    testing::Values(
        Staleness{"font removed", [](const fs::path& f, const fs::path&) { fs::remove(f); }},
        Staleness{"font rewritten at another size",
                  [](const fs::path& f, const fs::path&) { std::ofstream(f) << "other"; }},
        Staleness{"font touched",
                  [](const fs::path& f, const fs::path&) {
                      // Size and content stay the same, so only the time gives the change away,
                      // and an older time must count as much as a newer one.
                      fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(1));
                  }},
        Staleness{"memo missing", [](const fs::path&, const fs::path& m) { fs::remove(m); }},
        Staleness{"memo damaged",
                  [](const fs::path& f, const fs::path& m) {
                      // The first line still names the existing font, so it is the second line
                      // alone that must get the memo refused.
                      std::ofstream(m) << f.string() << "\n0 x\n";
                  }}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so "font removed" becomes
        // "font_removed". The names must also differ from one another.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

} // namespace
