/*
 * Checks that DictObj::Add tells keys apart by object, not by content, and refuses an object
 * already present.
 */
#include "Son/Object/DictObj.h"

#include "Son/Object/BoolObj.h"
#include "Son/Object/NullObj.h"
#include "Son/Object/StringObj.h"

#include <gtest/gtest.h>

namespace {

using namespace Son;

TEST(DictObjTest, KeysAreComparedByIdentity)
{
    DictObj dict;
    const ObjPtr key = std::make_shared<StringObj>("k");
    EXPECT_TRUE(dict.Add(key, NullObj::Ins));
    // Equal text in a new object counts as another key.
    EXPECT_TRUE(dict.Add(std::make_shared<StringObj>("k"), NullObj::Ins));
    EXPECT_FALSE(dict.Add(key, NullObj::Ins));
    EXPECT_TRUE(dict.Add(BoolObj::True, NullObj::Ins));
    EXPECT_FALSE(dict.Add(BoolObj::True, NullObj::Ins));
    EXPECT_EQ(dict.Value.size(), 3u);
}

} // namespace
