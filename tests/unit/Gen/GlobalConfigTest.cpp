#include "Gen/GlobalConfig.h"

#include "Gen/ByteBuf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GlobalConfigTest, ReadsMoneyThenDebtAndPrintsThem)
{
    cfg::ByteBuf buf(std::vector<uint8_t>{0x87, 0xD0, 0x93, 0x88});
    const auto row = cfg::GlobalConfig::DeserializeGlobalConfig(buf);
    EXPECT_EQ(row->Money, 2000);
    EXPECT_EQ(row->Debt, 5000);
    EXPECT_EQ(row->ToString(), "{ money:2000,debt:5000,}");
}

} // namespace
