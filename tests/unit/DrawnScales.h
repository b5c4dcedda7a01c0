#pragma once

// The scales in a frame's drawing, outermost ones, each with the commands it holds.

#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

struct DrawnScale {
    engine::PushScaleCommand push;
    std::vector<engine::DrawCommand> inside; // without the scales nested in it
};

inline std::vector<DrawnScale> ScalesOf(const engine::DrawList& list)
{
    std::vector<DrawnScale> scales;
    int depth = 0;
    for (const engine::DrawCommand& c : list.commands) {
        if (const auto* push = std::get_if<engine::PushScaleCommand>(&c)) {
            if (depth++ == 0) scales.push_back({*push, {}});
            continue;
        }
        if (std::holds_alternative<engine::PopScaleCommand>(c)) {
            --depth;
            continue;
        }
        if (depth > 0) scales.back().inside.push_back(c);
    }
    EXPECT_EQ(depth, 0) << "a scale left open";
    return scales;
}
