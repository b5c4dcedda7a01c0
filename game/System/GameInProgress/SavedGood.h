#pragma once

#include <cstdint>

// One good of a kept game: what the day made of it (price, whether it is traded here
// today) and what the player holds of it. The rest of the good comes from the goods table
// by Id when the game is continued.
class SavedGood {
public:
    int32_t Id = 0;
    int32_t Price = 0;
    int32_t Cost = 0;
    int32_t Num = 0;
    bool Sellable = false;
    // What the units held cost together; NotKept in a save written before it was kept,
    // whose holding is then taken at Cost × Num.
    static constexpr int64_t NotKept = -1;
    int64_t TotalCost = NotKept;
};
