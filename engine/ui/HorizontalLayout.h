#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children stacked left to right.
class HorizontalLayout final : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(LayoutAxis::Horizontal) {}
};

} // namespace engine
