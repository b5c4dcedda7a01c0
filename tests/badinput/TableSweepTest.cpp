// Damaged table files through the table reader, starting from the files the build ships:
// each is refused with an error naming the file, or read as the byte format says, and never
// costs more memory than the file could describe.

#include "AllocationProbe.h"

#include "Gen/ByteBuf.h"
#include "Gen/TableLoadError.h"
#include "Gen/Tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const char* const TableFiles[] = {"common_tbglobal", "common_tbpopup", "item_tbitem"};

// No table of the game describes anything near this; a reader that trusts a corrupt count
// or length asks for far more.
constexpr std::size_t MemoryBound = 1 << 20;

Bytes ShippedTable(const std::string& file)
{
    const std::filesystem::path path =
        std::filesystem::path(FORTYDAYS_GENERATED_RESOURCES) / "Tables" / (file + ".bytes");
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
    std::optional<cfg::TableLoadError> error;
    std::optional<cfg::Tables> tables;
    std::size_t largest = 0;
    std::size_t total = 0;
};

// Loads the shipped tables with `file` replaced by `bytes`.
Outcome LoadWith(const std::string& file, const Bytes& bytes)
{
    std::map<std::string, Bytes> files;
    for (const char* name : TableFiles)
        files[name] = name == file ? bytes : ShippedTable(name);
    Outcome outcome;
    const AllocationWatch watch;
    try {
        outcome.tables.emplace(
            [&](const std::string& name) { return cfg::ByteBuf(files.at(name)); });
    } catch (const cfg::TableLoadError& e) {
        outcome.error = e;
    }
    outcome.largest = watch.Largest();
    outcome.total = watch.Total();
    return outcome;
}

class ShippedTableTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedTableTest, LoadsWholeAndEveryCutIsAShortFileError)
{
    const std::string file = GetParam();
    const Bytes real = ShippedTable(file);
    ASSERT_FALSE(real.empty()) << "no shipped " << file;
    const Outcome whole = LoadWith(file, real);
    ASSERT_FALSE(whole.error) << whole.error->what();
    // Rows carry no padding and the files no trailing bytes, so every prefix is short.
    for (std::size_t cut = 0; cut < real.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(real.size()));
        const Outcome outcome =
            LoadWith(file, Bytes(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(cut)));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->File(), file);
        EXPECT_EQ(outcome.error->Reason().rfind("read past end", 0), 0u) << outcome.error->Reason();
        EXPECT_LT(outcome.total, MemoryBound);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedTableTest, ::testing::ValuesIn(TableFiles),
                         [](const auto& info) { return std::string(info.param); });

Bytes Encoded(int32_t value)
{
    cfg::ByteBuf buf;
    buf.WriteInt(value);
    return buf.Bytes();
}

// `real` with the bytes [from, to) replaced by `with`.
Bytes Splice(const Bytes& real, std::size_t from, std::size_t to, const Bytes& with)
{
    Bytes out(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(from));
    out.insert(out.end(), with.begin(), with.end());
    out.insert(out.end(), real.begin() + static_cast<std::ptrdiff_t>(to), real.end());
    return out;
}

// The row count replaced by `count`; the shipped rows follow.
Bytes WithCount(const Bytes& real, int32_t count)
{
    cfg::ByteBuf buf(real);
    buf.ReadSize();
    return Splice(real, 0, buf.ReadIndex(), Encoded(count));
}

// The length of the first row's first string (a good's name, a popup's title; both follow
// the Id) replaced by `length`. Its text stays unless the new length reads as empty.
Bytes WithFirstStringLength(const Bytes& real, int32_t length)
{
    cfg::ByteBuf buf(real);
    buf.ReadSize();
    buf.ReadInt();
    const std::size_t at = buf.ReadIndex();
    const int32_t old = buf.ReadSize();
    const std::size_t textAt = buf.ReadIndex();
    const std::size_t end = length <= 0 ? textAt + static_cast<std::size_t>(old) : textAt;
    return Splice(real, at, end, Encoded(length));
}

// The global row's field at `index` (its order: Money, Debt, FullHP, Reputation, MoneyRate,
// DebtRate, ScoreMult, DayMax, ...) replaced by `value`.
Bytes WithGlobalField(const Bytes& real, int index, int32_t value)
{
    cfg::ByteBuf buf(real);
    buf.ReadSize();
    for (int i = 0; i < index; ++i)
        buf.ReadInt();
    const std::size_t at = buf.ReadIndex();
    buf.ReadInt();
    return Splice(real, at, buf.ReadIndex(), Encoded(value));
}

// The file a table from before the economy moved into it makes: the count, cash and debt.
Bytes CashAndDebtOnly(const Bytes& real)
{
    cfg::ByteBuf buf(real);
    buf.ReadSize();
    buf.ReadInt();
    buf.ReadInt();
    return Bytes(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(buf.ReadIndex()));
}

struct CorruptCase {
    const char* name;
    const char* file;
    std::function<Bytes(const Bytes& real)> make;
    std::string reason; // the start of the error's reason; empty when the file loads
    std::function<void(const cfg::Tables&, const cfg::Tables& shipped)> check = nullptr;
};

void PrintTo(const CorruptCase& c, std::ostream* os)
{
    *os << c.name;
}

class CorruptTableTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptTableTest, GivesItsErrorOrReadsAsTheFormatSays)
{
    const CorruptCase& c = GetParam();
    const Outcome outcome = LoadWith(c.file, c.make(ShippedTable(c.file)));
    EXPECT_LT(outcome.largest, MemoryBound);
    EXPECT_LT(outcome.total, MemoryBound);
    if (!c.reason.empty()) {
        ASSERT_TRUE(outcome.error) << "the damaged " << c.file << " loaded";
        EXPECT_EQ(outcome.error->File(), c.file);
        EXPECT_EQ(outcome.error->Reason().rfind(c.reason, 0), 0u) << outcome.error->Reason();
        return;
    }
    ASSERT_FALSE(outcome.error) << outcome.error->what();
    const Outcome shipped = LoadWith("", {});
    ASSERT_TRUE(shipped.tables);
    c.check(*outcome.tables, *shipped.tables);
}

const std::string Short = "read past end";
const std::string NotOneRow = "table mode=one, but size != 1";

void NoGoods(const cfg::Tables& tables, const cfg::Tables&)
{
    EXPECT_TRUE(tables.TbItem().DataList().empty());
    EXPECT_TRUE(tables.TbItem().DataMap().empty());
}

void NoPopups(const cfg::Tables& tables, const cfg::Tables&)
{
    EXPECT_TRUE(tables.TbPopup().DataList().empty());
}

INSTANTIATE_TEST_SUITE_P(
    CountsAndLengths, CorruptTableTest,
    ::testing::Values(
        CorruptCase{"globalHugeCount", "common_tbglobal",
                    [](const Bytes& real) { return WithCount(real, INT32_MAX); }, NotOneRow},
        CorruptCase{"globalNegativeCount", "common_tbglobal",
                    [](const Bytes& real) { return WithCount(real, -1); }, NotOneRow},
        // A row missing the economy, or holding a value no game can be played with.
        CorruptCase{"globalCashAndDebtOnly", "common_tbglobal", CashAndDebtOnly, Short},
        CorruptCase{"globalNoDays", "common_tbglobal",
                    [](const Bytes& real) { return WithGlobalField(real, 7, 0); },
                    "DayMax: 0 is out of range 1..10000"},
        CorruptCase{"globalNegativeDebtRate", "common_tbglobal",
                    [](const Bytes& real) { return WithGlobalField(real, 5, -1); },
                    "DebtRate: -1 is out of range 0..10000"},
        CorruptCase{"globalHugeHospitalPrice", "common_tbglobal",
                    [](const Bytes& real) { return WithGlobalField(real, 11, INT32_MAX); },
                    "HospitalPriceMult: 2147483647 is out of range 0..1000000"},
        CorruptCase{"goodsHugeCount", "item_tbitem",
                    [](const Bytes& real) { return WithCount(real, INT32_MAX); }, Short},
        CorruptCase{"goodsLargestFourByteCount", "item_tbitem",
                    [](const Bytes& real) { return WithCount(real, 0x0FFFFFFF); }, Short},
        CorruptCase{"goodsNegativeCount", "item_tbitem",
                    [](const Bytes& real) { return WithCount(real, -1); }, "", NoGoods},
        CorruptCase{"goodsMostNegativeCount", "item_tbitem",
                    [](const Bytes& real) { return WithCount(real, INT32_MIN); }, "", NoGoods},
        CorruptCase{"popupsHugeCount", "common_tbpopup",
                    [](const Bytes& real) { return WithCount(real, INT32_MAX); }, Short},
        CorruptCase{"popupsNegativeCount", "common_tbpopup",
                    [](const Bytes& real) { return WithCount(real, -2); }, "", NoPopups},
        CorruptCase{"goodsHugeNameLength", "item_tbitem",
                    [](const Bytes& real) { return WithFirstStringLength(real, INT32_MAX); },
                    Short},
        CorruptCase{"goodsNameLengthOnePastTheEnd", "item_tbitem",
                    [](const Bytes& real) {
                        cfg::ByteBuf buf(real);
                        buf.ReadSize();
                        buf.ReadInt();
                        const std::size_t left = buf.Remaining();
                        return WithFirstStringLength(real, static_cast<int32_t>(left));
                    },
                    Short},
        CorruptCase{"popupsHugeTitleLength", "common_tbpopup",
                    [](const Bytes& real) { return WithFirstStringLength(real, 0x7FFFFFF0); },
                    Short},
        // A length of zero or below is an empty string and nothing more is read, so the
        // rows after it stay in step.
        CorruptCase{"goodsNegativeNameLength", "item_tbitem",
                    [](const Bytes& real) { return WithFirstStringLength(real, -1); }, "",
                    [](const cfg::Tables& tables, const cfg::Tables& shipped) {
                        const auto& rows = tables.TbItem().DataList();
                        const auto& expected = shipped.TbItem().DataList();
                        ASSERT_EQ(rows.size(), expected.size());
                        EXPECT_EQ(rows[0]->Name, "");
                        EXPECT_EQ(rows[0]->Price, expected[0]->Price);
                        EXPECT_EQ(rows.back()->ToString(), expected.back()->ToString());
                    }},
        CorruptCase{"popupsMostNegativeTitleLength", "common_tbpopup",
                    [](const Bytes& real) { return WithFirstStringLength(real, INT32_MIN); }, "",
                    [](const cfg::Tables& tables, const cfg::Tables& shipped) {
                        const auto& rows = tables.TbPopup().DataList();
                        const auto& expected = shipped.TbPopup().DataList();
                        ASSERT_EQ(rows.size(), expected.size());
                        EXPECT_EQ(rows[0]->Title, "");
                        EXPECT_EQ(rows[0]->Content, expected[0]->Content);
                        EXPECT_EQ(rows.back()->ToString(), expected.back()->ToString());
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
