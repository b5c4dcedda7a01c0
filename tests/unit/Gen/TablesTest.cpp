/*
 * Loads the whole set of tables through a loader that hands out bytes from memory. SetUp fills the
 * files map with one valid row for each table; a test then spoils or removes an entry before it
 * builds the tables. Loader records each request in asked, and LoadError turns the expected
 * exception into a value, so tests can check the order of loading, the file blamed and the reason.
 */
#include "Gen/Tables.h"

#include "Gen/GlobalConfig.h"
#include "Gen/ItemConfig.h"
#include "Gen/TableLoadError.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Serves table files from memory and records the order they were asked for.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cfg::ByteBuf global;
        global.WriteSize(1);
        // The values are given by position, so they must follow the field order of GlobalConfig.
        cfg::GlobalConfig::Serialize(
            global, {2000, 5000, 100, 100, 200, 1000, 1000, 40, 100, 10, 1000, 3500, 10});
        files["common_tbglobal"] = global.Bytes();
        cfg::ByteBuf popup;
        popup.WriteSize(1);
        popup.WriteInt(1);
        popup.WriteString("玩法");
        popup.WriteString("四十天");
        files["common_tbpopup"] = popup.Bytes();
        cfg::ByteBuf item;
        item.WriteSize(1);
        cfg::ItemConfig::Serialize(item, {1, "A", 10, 5, true, false});
        files["item_tbitem"] = item.Bytes();
    }

    cfg::Tables::Loader Loader()
    {
        return [this](const std::string& file) {
            // Recorded before the lookup, so a file that turns out to be missing is listed too.
            asked.push_back(file);
            const auto found = files.find(file);
            if (found == files.end()) throw std::runtime_error("读取资源失败:Tables/" + file);
            return cfg::ByteBuf(found->second);
        };
    }

    // The error of a load that must fail; fails the test when it does not.
    cfg::TableLoadError LoadError()
    {
        try {
            cfg::Tables tables(Loader());
        } catch (const cfg::TableLoadError& e) {
            return e;
        }
        // FAIL cannot be used here because it returns without a value; the empty error below only
        // lets the function end.
        ADD_FAILURE() << "tables loaded";
        return {"", ""};
    }

    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> asked;
};

TEST_F(TablesTest, LoadsGlobalThenPopupThenItem)
{
    const cfg::Tables tables(Loader());
    EXPECT_EQ(asked,
              (std::vector<std::string>{"common_tbglobal", "common_tbpopup", "item_tbitem"}));
    EXPECT_EQ(tables.TbGlobal().Money(), 2000);
    EXPECT_EQ(tables.TbPopup().Get(1)->Title, "玩法");
    EXPECT_EQ(tables.TbItem().Get(1)->ToString(),
              "{ id:1,name:A,price:10,addPrice:5,isInit:True,isIllegal:False,}");
}

TEST_F(TablesTest, DecodingFailureNamesTheFileAndTheReason)
{
    // The first byte is the row count, here raised from 1 to 2 with the row itself left whole.
    files["common_tbglobal"][0] = 0x02;
    const auto error = LoadError();
    EXPECT_EQ(error.File(), "common_tbglobal");
    EXPECT_EQ(error.Reason(), "table mode=one, but size != 1");
    EXPECT_EQ(asked.size(), 1u) << "went on loading after a broken file";
}

TEST_F(TablesTest, ShortFileNamesTheFile)
{
    // Cuts off the end of the row's last field, so the count is right but the data runs out.
    files["item_tbitem"].pop_back();
    EXPECT_EQ(LoadError().File(), "item_tbitem");
}

TEST_F(TablesTest, LoaderFailureNamesTheFileAndKeepsTheLoadersMessage)
{
    files.erase("common_tbpopup");
    const auto error = LoadError();
    EXPECT_EQ(error.File(), "common_tbpopup");
    EXPECT_EQ(error.Reason(), "读取资源失败:Tables/common_tbpopup");
}

} // namespace
