#include "Son/Core/Arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records its end, so that the test sees when and in which order objects are ended.
struct Ended {
    static inline std::vector<int>* log = nullptr;
    int id = 0;
    std::string name = std::string(40, 'n'); // on the heap: a missed end would leak it
    ~Ended()
    {
        if (log) log->push_back(id);
    }
};

// Objects made in an arena outlive whoever made it, end once each, newest first, when the
// last of them is let go, and not before.
TEST(ArenaTest, ObjectsEndOnceEachWhenTheLastHolderLetsGo)
{
    std::vector<int> ended;
    Ended::log = &ended;
    std::shared_ptr<Ended> kept;
    {
        std::vector<std::shared_ptr<Ended>> made;
        auto arena = std::make_shared<Son::Arena>();
        for (int id = 1; id <= 3; ++id) {
            made.push_back(Son::Arena::Make<Ended>(arena));
            made.back()->id = id;
        }
        // Trivially destructible values need no record, and mix with the others.
        auto number = Son::Arena::Make<int>(arena);
        EXPECT_EQ(*number, 0);
        kept = made[1];
    }
    EXPECT_EQ(ended, std::vector<int>{});
    EXPECT_EQ(kept->id, 2);
    EXPECT_EQ(kept->name, std::string(40, 'n'));
    kept.reset();
    EXPECT_EQ(ended, (std::vector<int>{3, 2, 1}));
    Ended::log = nullptr;
}

} // namespace
