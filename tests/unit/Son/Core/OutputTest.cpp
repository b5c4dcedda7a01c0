#include "Son/Core/Output.h"

#include "Son/Core/Snippet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OutputTest, AppendsSurviveEveryGrowth)
{
    // Pieces of every kind and of lengths that land on each side of the room's edges, as
    // the room doubles several times over.
    const Son::Snippet shortest("");
    const Son::Snippet fits(std::string(Son::Snippet::Short, 's'));
    const Son::Snippet beyond(std::string(Son::Snippet::Short + 1, 'b'));
    Son::Output out;
    std::string expected;
    for (size_t i = 0; i < 3000; ++i) {
        const std::string piece(i % 37, static_cast<char>('a' + i % 26));
        out.Append(piece);
        out.Append(static_cast<char>('0' + i % 10));
        const Son::Snippet& snippet = i % 3 == 0 ? shortest : i % 3 == 1 ? fits : beyond;
        out.Append(snippet);
        expected += piece + static_cast<char>('0' + i % 10) + std::string(snippet.View());
        ASSERT_EQ(out.View(), expected) << i;
    }
    EXPECT_EQ(out.Size(), expected.size());
    EXPECT_EQ(out.Take(), expected);
}

TEST(OutputTest, TakeLeavesAnEmptyOutputToWriteOn)
{
    Son::Output out;
    out.Append(std::string(1000, 'x'));
    EXPECT_EQ(out.Take(), std::string(1000, 'x'));
    EXPECT_EQ(out.Size(), 0u);
    out.Reserve(10);
    out.Append("after");
    EXPECT_EQ(out.Take(), "after");
}

} // namespace
