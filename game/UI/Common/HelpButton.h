#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// Placed beside a button in a panel resource: a click shows popup `helpId` of the popup
// table in the confirm dialog.
class HelpButton : public engine::Component {
public:
    void Start() override;

    int32_t helpId = 0;
};
