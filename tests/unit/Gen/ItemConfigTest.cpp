/*
 * Writes one item record field by field into a buffer and reads it back, once through the static
 * factory and once through the constructor, to pin the order of the six fields and their printed
 * form.
 */
#include "Gen/ItemConfig.h"

#include "Gen/ByteBuf.h"

#include <gtest/gtest.h>

namespace {

cfg::ByteBuf ItemBytes(int32_t id, const char* name, int32_t price, int32_t addPrice, bool isInit,
                       bool isIllegal)
{
    cfg::ByteBuf buf;
    buf.WriteInt(id);
    buf.WriteString(name);
    buf.WriteInt(price);
    buf.WriteInt(addPrice);
    buf.WriteBool(isInit);
    buf.WriteBool(isIllegal);
    return buf;
}

TEST(ItemConfigTest, ReadsFieldsInDeclarationOrder)
{
    auto buf = ItemBytes(7, "二手手机", 800, 650, false, true);
    const auto row = cfg::ItemConfig::DeserializeItemConfig(buf);
    EXPECT_EQ(row->Id, 7);
    EXPECT_EQ(row->Name, "二手手机");
    EXPECT_EQ(row->Price, 800);
    EXPECT_EQ(row->AddPrice, 650);
    EXPECT_FALSE(row->IsInit);
    EXPECT_TRUE(row->IsIllegal);
    // Zero bytes left shows that the reader took exactly what ItemBytes wrote, with no field
    // skipped at the end.
    EXPECT_EQ(buf.Remaining(), 0u);
}

TEST(ItemConfigTest, PrintsBooleansCapitalisedAndNameUnquoted)
{
    auto buf = ItemBytes(1, "A", 10, 5, true, false);
    EXPECT_EQ(cfg::ItemConfig(buf).ToString(),
              "{ id:1,name:A,price:10,addPrice:5,isInit:True,isIllegal:False,}");
}

} // namespace
