#include "Son/Core/Arena.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        for (int id = 1; id <= 4; ++id) {
            made.push_back(Son::Arena::Make<Ended>(arena));
            made.back()->id = id;
            // A trivially destructible value needs no ending; made between two objects,
            // it parts the run the arena keeps of them. The 5000 after cross chunks.
            if (id == 2) {
                EXPECT_EQ(*Son::Arena::Make<int>(arena), 0);
            }
        }
        for (int i = 0; i < 5000; ++i)
            made.push_back(Son::Arena::Make<Ended>(arena));
        made.erase(made.begin() + 4, made.end());
        kept = made[1];
    }
    EXPECT_EQ(ended, std::vector<int>{});
    EXPECT_EQ(kept->id, 2);
    EXPECT_EQ(kept->name, std::string(40, 'n'));
    kept.reset();
    // The 5000 made last, across several chunks, end first, each once.
    ASSERT_EQ(ended.size(), 5004u);
    EXPECT_EQ(std::count(ended.begin(), ended.end(), 0), 5000);
    EXPECT_EQ(std::vector<int>(ended.end() - 4, ended.end()), (std::vector<int>{4, 3, 2, 1}));
    Ended::log = nullptr;
}

} // namespace
