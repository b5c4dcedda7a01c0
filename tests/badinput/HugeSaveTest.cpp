// Huge saves through the built game: one above the size limit is set aside unread, and a
// damaged one just below it costs a bounded number of messages and bounded memory.

#include "Son/SonScript/SonUtility.h"
#include "System/SaveFile.h"

#include "GameProcess.h"
#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

struct HugeCase {
    const char* name;
    std::uintmax_t bytes;
    size_t maxLines;    // of the game's standard error
    long maxExtraBytes; // the game's peak above its peak on a small damaged save
};

class HugeSaveTest : public ::testing::TestWithParam<HugeCase> {
protected:
    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(root); }

    // The game's peak resident bytes and its standard error, on `data` as it stands.
    std::pair<long, std::string> Run(double& seconds) const
    {
        const auto began = std::chrono::steady_clock::now();
        const GameProcess game = GameProcess::Start(
            {"--headless", "--frames", "3", "--data-dir", data.string()}, root / "game.err");
        rusage usage{};
        EXPECT_EQ(game.Wait(&usage), 0);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        return {usage.ru_maxrss * 1024, ReadWholeFile(game.err)};
    }

    const fs::path root = TestDir("huge");
    const fs::path data = root / "data";
};

size_t Lines(const std::string& text)
{
    size_t lines = 0;
    for (const char ch : text)
        lines += ch == '\n';
    return lines;
}

// Stray words, none of them a token of Son: every one is a lexer error.
void WriteWords(const fs::path& file, std::uintmax_t bytes)
{
    std::ofstream out(file, std::ios::binary);
    const std::string block(1 << 16, 'x');
    std::string words;
    for (size_t i = 0; i < block.size(); i += 2)
        words += "x ";
    for (std::uintmax_t left = bytes; left > 0;) {
        const size_t n = static_cast<size_t>(std::min<std::uintmax_t>(left, words.size()));
        out.write(words.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
}

TEST_P(HugeSaveTest, IsSetAsideWithBoundedMessagesAndMemory)
{
    const HugeCase& c = GetParam();
    // The peer: the same build on a small damaged save, so that the bound holds for the
    // sanitizers' larger footprint too.
    double seconds = 0;
    WriteWords(data / "save.son", 64);
    const long base = Run(seconds).first;
    fs::remove_all(data);
    fs::create_directories(data);
    WriteWords(data / "save.son", c.bytes);
    const auto [resident, err] = Run(seconds);
    EXPECT_LE(Lines(err), c.maxLines) << err.substr(0, 4000);
    EXPECT_NE(err.find("save.son.bad"), std::string::npos) << err.substr(0, 4000);
    EXPECT_EQ(fs::file_size(data / "save.son.bad"), c.bytes) << "the damaged save is kept whole";
    EXPECT_LT(fs::file_size(data / "save.son"), 1000u) << "a fresh store is written";
    EXPECT_LT(resident - base, c.maxExtraBytes);
    std::cout << c.name << ": " << c.bytes << " bytes, " << Lines(err) << " lines, " << seconds
              << " s, peak " << (resident >> 20) << " MiB, " << (base >> 20)
              << " MiB on a small damaged save\n";
}

constexpr std::uintmax_t Limit = SaveFile::MaxBytes;
constexpr long MiB = 1 << 20;
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed blocks in its quarantine (256 MiB by default) instead of
// reusing them, so the copies the plain build gives back still count in the peak.
constexpr long Freed = 256 * MiB;
#else
constexpr long Freed = 0;
#endif

// The game alone, on an empty folder, takes some tens of megabytes. Below the limit the
// file is read and copied once for the lexer; neither a token nor a message per word.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HugeSaveTest,
    ::testing::Values(HugeCase{"justAboveTheLimit", Limit + 1, 4, 96 * MiB + Freed},
                      HugeCase{"justBelowTheLimit", Limit - 2, SonUtility::MessageLimit + 4,
                               96 * MiB + 3 * Limit + Freed}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
