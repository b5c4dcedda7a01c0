/*
 * Reads one popup record with a negative id and an empty string from a buffer and checks its
 * printed form.
 */
#include "Gen/PopupConfig.h"

#include "Gen/ByteBuf.h"

#include <gtest/gtest.h>

namespace {

TEST(PopupConfigTest, ReadsIdTitleContentAndPrintsThem)
{
    cfg::ByteBuf buf;
    buf.WriteInt(-3);
    buf.WriteString("银行");
    buf.WriteString("");
    const auto row = cfg::PopupConfig::DeserializePopupConfig(buf);
    EXPECT_EQ(row->Id, -3);
    EXPECT_EQ(row->ToString(), "{ id:-3,title:银行,content:,}");
}

} // namespace
