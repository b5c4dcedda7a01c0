/*
 * Compiles tab-separated table sources to bytes and checks what comes out. Accepted sources are
 * read back, by Decode into the real table class or int by int from the buffer, so the compiler
 * and the readers are held to one layout. Refused sources are listed as Rejection values and must
 * raise a TableSourceError with the exact file, line and reason. The last test takes the .tsv
 * files from disk through Decode and checks the game's numbers in them.
 */
#include "Gen/TableSource.h"

#include "Gen/ByteBuf.h"
#include "Gen/TableSourceError.h"
#include "Gen/common/TbGlobal.h"
#include "Gen/common/TbPopup.h"
#include "Gen/item/TbItem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using cfg::TableKind;
using cfg::TableSource;

namespace {

// The buffer is a named local because the table reads from it and the check afterwards needs to
// know what is left. A source that Compile refuses throws through to the calling test and fails
// it.
template <typename Table> Table Decode(TableKind kind, const std::string& source)
{
    cfg::ByteBuf buf(TableSource::Compile(kind, source, "test.tsv"));
    Table table(buf);
    EXPECT_EQ(buf.Remaining(), 0u);
    return table;
}

// The classic economy's numbers after the start's cash and debt, as the shipped table has them.
const std::string GlobalHeader = "Money\tDebt\tFullHP\tReputation\tMoneyRate\tDebtRate\tScoreMult\t"
                                 "DayMax\tCargoNumMax\tRentStep\tCargoPriceMult\t"
                                 "HospitalPriceMult\tIllegalCost\n";
// Eleven cells, FullHP to IllegalCost, each led by its tab: after a Money and a Debt cell they
// make up the 13 that the header names. There is no line end, so a case can add one cell too many
// or a second row.
const std::string Economy = "\t100\t100\t200\t1000\t1000\t40\t100\t10\t1000\t3500\t10";

TEST(TableSourceTest, GlobalSourceCompilesToOneRowInFieldOrderWhateverTheColumnOrder)
{
    const auto bytes = TableSource::Compile(
        TableKind::Global,
        "# start\nIllegalCost\tDebt\tMoney\tFullHP\tReputation\tMoneyRate\tDebtRate\t"
        "ScoreMult\tDayMax\tCargoNumMax\tRentStep\tCargoPriceMult\tHospitalPriceMult\n"
        "13\t5000\t2000\t1\t2\t3\t4\t5\t6\t70\t7\t8\t9\n",
        "g.tsv");
    cfg::ByteBuf buf(bytes);
    // The row count leads the bytes and has to be taken off before the loop, which reads all the
    // rest as plain ints.
    EXPECT_EQ(buf.ReadSize(), 1);
    std::vector<int32_t> values;
    while (buf.Remaining() > 0)
        values.push_back(buf.ReadInt());
    // The source gives IllegalCost's 13 first and Money's 2000 third; in the bytes 2000 leads and
    // 13 comes last. Comparing whole vectors also shows that no value follows the thirteenth.
    EXPECT_EQ(values, (std::vector<int32_t>{2000, 5000, 1, 2, 3, 4, 5, 6, 70, 7, 8, 9, 13}));
}

TEST(TableSourceTest, GoodsRoundTripInFileOrderWhateverTheColumnOrder)
{
    // The byte order mark must be dropped, or the first column would not match Name. The line ends
    // are mixed on purpose: a carriage return left on the last cell would spoil the boolean there.
    // Booleans are given both as words and as 1 and 0.
    const auto table = Decode<cfg::item::TbItem>(
        TableKind::Item, "\xEF\xBB\xBFName\tId\tPrice\tAddPrice\tIsInit\tIsIllegal\r\n"
                         "\n"
                         "# reserve\n"
                         "走私香烟\t9\t150000\t0\tfalse\ttrue\r\n"
                         "纸巾\t-2\t5\t3\t1\t0\n");
    ASSERT_EQ(table.DataList().size(), 2u);
    // Id 9 stays ahead of Id -2: rows keep the order of the file and are not sorted by Id.
    EXPECT_EQ(table.DataList()[0]->ToString(),
              "{ id:9,name:走私香烟,price:150000,addPrice:0,isInit:False,isIllegal:True,}");
    EXPECT_EQ(table.DataList()[1]->ToString(),
              "{ id:-2,name:纸巾,price:5,addPrice:3,isInit:True,isIllegal:False,}");
}

TEST(TableSourceTest, PopupStringsKeepTextAndUnescapeBreaks)
{
    // In the source the breaks are a backslash and a letter, so the cell holds no real tab or
    // newline that would split it. The last two backslashes become one. Spaces around a title are
    // text and stay, and an empty cell is an empty string, not a missing one.
    const auto table = Decode<cfg::common::TbPopup>(
        TableKind::Popup, "Id\tTitle\tContent\n3\t 银行 \t第一行\\n第二行\\t\\\\\n4\t\t\n");
    EXPECT_EQ(table.Get(3)->Title, " 银行 ");
    EXPECT_EQ(table.Get(3)->Content, "第一行\n第二行\t\\");
    EXPECT_EQ(table.Get(4)->Content, "");
}

struct Rejection {
    // Also the last part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    TableKind kind;
    std::string source;
    // Counted from 1, blank and comment lines included. Without a row the header's line is given,
    // which in NoRow is 2 because a comment precedes it. Without a header it is the line after the
    // last line end, so NoHeader gives 2 for a single comment line.
    int line;
    const char* reason;
};

class TableSourceRejectionTest : public ::testing::TestWithParam<Rejection> {};

TEST_P(TableSourceRejectionTest, NamesTheFileTheLineAndTheReason)
{
    const Rejection& r = GetParam();
    try {
        TableSource::Compile(r.kind, r.source, "bad.tsv");
        // FAIL returns from the test and throws nothing, so the handler below is not entered. An
        // exception of another type is not caught here and fails the test as well.
        FAIL() << "accepted " << r.source;
    } catch (const cfg::TableSourceError& e) {
        EXPECT_EQ(e.File(), "bad.tsv");
        EXPECT_EQ(e.Line(), r.line);
        EXPECT_EQ(e.Reason(), r.reason);
        EXPECT_EQ(std::string(e.what()), "bad.tsv:" + std::to_string(r.line) + ": " + r.reason);
    }
}

// GoogleTest finds this by the argument's namespace, so it has to stay beside Rejection; without
// it a failure would show the parameter as raw bytes.
void PrintTo(const Rejection& r, std::ostream* os)
{
    *os << r.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TableSourceRejectionTest,
    ::testing::Values(
        Rejection{"MissingField", TableKind::Global, GlobalHeader + "2000\n", 2,
                  "missing field 'Debt'"},
        Rejection{"ExtraCell", TableKind::Global, GlobalHeader + "1\t2" + Economy + "\t3\n", 2,
                  "more cells than the header's 13 fields"},
        Rejection{"NotAnInteger", TableKind::Global, GlobalHeader + "2k\t5000" + Economy, 2,
                  "Money: '2k' is not an integer"},
        Rejection{"EmptyInteger", TableKind::Global, GlobalHeader + "\t5000" + Economy, 2,
                  "Money: '' is not an integer"},
        Rejection{"OutOfRange", TableKind::Global, GlobalHeader + "1\t2147483648" + Economy, 2,
                  "Debt: '2147483648' is out of 32-bit range"},
        Rejection{"NoRow", TableKind::Global, "# none\n" + GlobalHeader, 2,
                  "the global table needs exactly one row, found 0"},
        Rejection{"TwoRows", TableKind::Global,
                  GlobalHeader + "1\t2" + Economy + "\n3\t4" + Economy + "\n", 3,
                  "the global table needs exactly one row, found 2"},
        Rejection{"NoHeader", TableKind::Global, "# only a comment\n", 2, "no header line"},
        Rejection{"UnknownField", TableKind::Global, "Money\tDebts\n", 1, "unknown field 'Debts'"},
        // A table from before the economy moved into it names only the cash and the debt.
        Rejection{"GlobalLacksEconomy", TableKind::Global, "Money\tDebt\n2000\t5000\n", 1,
                  "header lacks field 'FullHP'"},
        Rejection{"NoDays", TableKind::Global,
                  GlobalHeader +
                      "2000\t5000\t100\t100\t200\t1000\t1000\t0\t100\t10\t1000\t3500\t10",
                  2, "DayMax: 0 is out of range 1..10000"},
        Rejection{"NegativeRate", TableKind::Global,
                  GlobalHeader +
                      "2000\t5000\t100\t100\t-1\t1000\t1000\t40\t100\t10\t1000\t3500\t10",
                  2, "MoneyRate: -1 is out of range 0..10000"},
        Rejection{"WarehouseBelowOneRentStep", TableKind::Global,
                  GlobalHeader + "2000\t5000\t100\t100\t200\t1000\t1000\t40\t5\t10\t1000\t3500\t10",
                  2, "CargoNumMax: 5 is out of range 10..1000000"},
        Rejection{"NoHealth", TableKind::Global,
                  "\n" + GlobalHeader +
                      "2000\t5000\t0\t100\t200\t1000\t1000\t40\t100\t10\t1000\t3500\t10\n",
                  3, "FullHP: 0 is out of range 1..1000000"},
        Rejection{"HeaderLacksField", TableKind::Popup, "Id\tTitle\n", 1,
                  "header lacks field 'Content'"},
        Rejection{"FieldTwice", TableKind::Popup, "Id\tTitle\tTitle\n", 1,
                  "field 'Title' named twice"},
        Rejection{"DuplicateId", TableKind::Popup, "Id\tTitle\tContent\n1\ta\tb\n\n1\tc\td\n", 4,
                  "duplicate Id 1 (first on line 2)"},
        Rejection{"BadEscape", TableKind::Popup, "Id\tTitle\tContent\n1\ta\tb\\q\n", 2,
                  "Content: unknown escape after '\\'"},
        Rejection{"BadUtf8", TableKind::Popup, "Id\tTitle\tContent\n1\ta\t\xE4\xB8\n", 2,
                  "not valid UTF-8"},
        Rejection{"NotABoolean", TableKind::Item,
                  "Id\tName\tPrice\tAddPrice\tIsInit\tIsIllegal\n"
                  "1\tA\t10\t5\tyes\tfalse\n",
                  2, "IsInit: 'yes' is not a boolean (true or false)"},
        Rejection{"NegativeBand", TableKind::Item,
                  "Id\tName\tPrice\tAddPrice\tIsInit\tIsIllegal\n"
                  "1\tA\t10\t-5\ttrue\tfalse\n",
                  2, "AddPrice: must not be negative"},
        Rejection{"NoGoodInPlay", TableKind::Item,
                  "Id\tName\tPrice\tAddPrice\tIsInit\tIsIllegal\n"
                  "1\tA\t10\t5\tfalse\tfalse\n",
                  1, "no good has IsInit true; the market would be empty"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A file that cannot be opened gives an empty string and no error at this point.
std::string ReadSource(const std::string& name)
{
    std::ifstream in(std::string(FORTYDAYS_SOURCE_RESOURCES) + "/TableSources/" + name + ".tsv");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's own data: the numbers the help texts quote and the shape of the catalogue.
TEST(TableSourceTest, ShippedSourcesHoldTheGamesStartValuesGoodsAndHelp)
{
    const auto global =
        Decode<cfg::common::TbGlobal>(TableKind::Global, ReadSource("common_tbglobal"));
    EXPECT_EQ(global.Money(), 2000);
    EXPECT_EQ(global.Debt(), 5000);
    // The help popups quote these: forty days, 2% and 10% a day, room for 100, 10 more a rent.
    EXPECT_EQ(global.Data().DayMax, 40);
    // Rates are held in hundredths of a percent: 200 stands for 2% and 1000 for 10%.
    EXPECT_EQ(global.Data().MoneyRate, 200);
    EXPECT_EQ(global.Data().DebtRate, 1000);
    EXPECT_EQ(global.Data().CargoNumMax, 100);
    EXPECT_EQ(global.Data().RentStep, 10);

    const auto goods = Decode<cfg::item::TbItem>(TableKind::Item, ReadSource("item_tbitem"));
    // A good counts as reserve when IsInit is false, that is, when it is not in play from the
    // start.
    int illegal = 0, reserve = 0;
    for (const auto& good : goods.DataList()) {
        illegal += good->IsIllegal ? 1 : 0;
        reserve += good->IsInit ? 0 : 1;
        EXPECT_GT(good->AddPrice, 1) << good->Name << " would never change price";
    }
    EXPECT_GE(goods.DataList().size(), 8u);
    EXPECT_LE(goods.DataList().size(), 12u);
    EXPECT_GE(illegal, 2);
    EXPECT_GE(reserve, 1);
    EXPECT_LE(reserve, 2);
    // The smallest catalogue allowed, 8, less the largest reserve, 2, leaves exactly the 6
    // required. The subtraction is unsigned but cannot wrap, since each good adds at most one to
    // reserve.
    EXPECT_GE(goods.DataList().size() - reserve, 6u) << "fewer goods than a day's market";

    const auto popups =
        Decode<cfg::common::TbPopup>(TableKind::Popup, ReadSource("common_tbpopup"));
    for (int32_t id = 1; id <= 6; ++id) {
        // Stops the test at a missing id, before Get is asked for it on the next line.
        ASSERT_NE(popups.GetOrDefault(id), nullptr) << "help popup " << id;
        EXPECT_FALSE(popups.Get(id)->Content.empty());
    }
}

} // namespace
