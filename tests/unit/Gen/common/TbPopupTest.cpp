/*
 * Checks lookup by id in the popup table and its refusal of repeated ids, on files written in
 * memory.
 */
#include "Gen/common/TbPopup.h"

#include "Gen/ByteBuf.h"
#include "Gen/DuplicateKeyError.h"

#include <gtest/gtest.h>

using cfg::ByteBuf;
using cfg::common::TbPopup;

namespace {

// Writes the count and then one row per id, with the id in the title so that a test can tell rows
// apart. Repeated ids are written as given.
ByteBuf PopupFile(const std::vector<int32_t>& ids)
{
    ByteBuf buf;
    buf.WriteSize(static_cast<int32_t>(ids.size()));
    for (const int32_t id : ids) {
        buf.WriteInt(id);
        buf.WriteString("标题" + std::to_string(id));
        buf.WriteString("内容");
    }
    return buf;
}

TEST(TbPopupTest, FindsPopupsByIdAndNothingForUnknownIds)
{
    auto buf = PopupFile({1, 2});
    const TbPopup table(buf);
    ASSERT_NE(table.GetOrDefault(2), nullptr);
    EXPECT_EQ(table.GetOrDefault(2)->Title, "标题2");
    EXPECT_EQ(table.GetOrDefault(3), nullptr);
}

TEST(TbPopupTest, DuplicateIdRefusesTheTable)
{
    auto buf = PopupFile({1, 1});
    EXPECT_THROW(TbPopup{buf}, cfg::DuplicateKeyError);
}

} // namespace
