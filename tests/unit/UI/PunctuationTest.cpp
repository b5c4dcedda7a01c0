// Chinese text takes full-width punctuation: a half-width comma or bracket among Chinese
// characters is a typing slip that reads as cramped, and wraps badly. Every text the game
// ships is scanned: the prefabs' attributes, the table sources' cells, and the string
// literals of the game's code (the Son format's own messages are for developers and left
// out, as are comments).

#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

uint32_t CodePoint(const std::string& c)
{
    const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(c[i])); };
    if (c.size() == 1) return b(0);
    if (c.size() == 2) return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    if (c.size() == 3) return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
}

// Chinese characters and the full-width marks that go with them.
bool IsChinese(uint32_t cp)
{
    return (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// The half-width marks in `text` that stand among Chinese: a comma, stop or colon with
// Chinese on both sides, an opening bracket before Chinese, a closing one after it
// (spaces between do not count). Empty when the text is clean.
std::string Slips(std::string_view text)
{
    std::vector<uint32_t> cps;
    for (const std::string& c : engine::SplitCodePoints(text))
        cps.push_back(CodePoint(c));
    const auto neighbour = [&](size_t i, int step) -> uint32_t {
        for (auto k = static_cast<std::ptrdiff_t>(i) + step;
             k >= 0 && k < static_cast<std::ptrdiff_t>(cps.size()); k += step)
            if (cps[static_cast<size_t>(k)] != ' ') return cps[static_cast<size_t>(k)];
        return 0;
    };
    std::string found;
    for (size_t i = 0; i < cps.size(); ++i) {
        const uint32_t cp = cps[i];
        const bool before = IsChinese(neighbour(i, -1)), after = IsChinese(neighbour(i, 1));
        const bool mark = cp < 0x80 && std::string_view(",.!?:;").find(static_cast<char>(cp)) !=
                                           std::string_view::npos;
        const bool slip =
            (mark && before && after) || (cp == '(' && after) || (cp == ')' && before);
        if (slip) found += "'" + std::string(1, static_cast<char>(cp)) + "' ";
    }
    return found;
}

struct SlipCase {
    const char* text;
    bool slip;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const SlipCase& c, std::ostream* os)
{
    *os << c.text;
}

class PunctuationRule : public ::testing::TestWithParam<SlipCase> {};

TEST_P(PunctuationRule, FindsHalfWidthMarksAmongChinese)
{
    EXPECT_EQ(!Slips(GetParam().text).empty(), GetParam().slip) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    PunctuationTest, PunctuationRule,
    ::testing::Values(SlipCase{"健康度,总共", true}, SlipCase{"货物 ( 按进价 )", true},
                      SlipCase{"健康度，总共", false}, SlipCase{"货物（按进价）", false},
                      // Numbers, paths and Latin keep their own marks.
                      SlipCase{"1.加现金100000", false}, SlipCase{"读取资源失败:Tables/x", false},
                      SlipCase{"利率 0.5%", false}, SlipCase{"ok, fine", false}));

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Found {
    std::string where;
    std::string text;
};

// The values of the attributes of one prefab (`name="..."`), entities left as they are.
void ScanXml(const fs::path& file, std::vector<Found>& out)
{
    const std::string xml = ReadAll(file);
    for (size_t at = xml.find("=\""); at != std::string::npos; at = xml.find("=\"", at)) {
        const size_t end = xml.find('"', at + 2);
        if (end == std::string::npos) break;
        out.push_back({file.filename().string(), xml.substr(at + 2, end - at - 2)});
        at = end + 1;
    }
}

// Every cell of a table source; lines starting with "#" are notes for whoever edits it.
void ScanTsv(const fs::path& file, std::vector<Found>& out)
{
    std::istringstream lines(ReadAll(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("#")) continue;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            out.push_back({file.filename().string(), cell});
    }
}

// The string literals of one source file, outside comments.
void ScanCode(const fs::path& file, std::vector<Found>& out)
{
    std::istringstream lines(ReadAll(file));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::string_view code = line;
        if (const size_t comment = code.find("//"); comment != std::string_view::npos)
            code = code.substr(0, comment);
        for (size_t at = code.find('"'); at != std::string_view::npos;) {
            size_t end = at + 1;
            while (end < code.size() && code[end] != '"')
                end += code[end] == '\\' ? 2 : 1;
            if (end >= code.size()) break;
            out.push_back({file.filename().string() + ":" + std::to_string(number),
                           std::string(code.substr(at + 1, end - at - 1))});
            at = code.find('"', end + 1);
        }
    }
}

TEST(PunctuationTest, ShippedTextsUseFullWidthMarksAmongChinese)
{
    const fs::path resources = FORTYDAYS_SOURCE_RESOURCES;
    const fs::path game = fs::path(FORTYDAYS_UNIT_TESTS).parent_path().parent_path() / "game";
    std::vector<Found> texts;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (entry.path().extension() == ".xml") ScanXml(entry.path(), texts);
        if (entry.path().extension() == ".tsv") ScanTsv(entry.path(), texts);
    }
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        if (path.string().find("/Son/") != std::string::npos) continue;
        ScanCode(path, texts);
    }
    ASSERT_GT(texts.size(), 100u) << "the scan found next to nothing: wrong folders?";
    for (const Found& found : texts) {
        const std::string slips = Slips(found.text);
        EXPECT_TRUE(slips.empty()) << found.where << ": " << slips << "in " << found.text;
    }
}

} // namespace
