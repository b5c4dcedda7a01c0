#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children stacked top to bottom.
class VerticalLayout final : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(LayoutAxis::Vertical) {}
};

} // namespace engine
