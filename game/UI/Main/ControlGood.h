#pragma once

#include "System/UISystem/Control.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class RichText;
}

// One row of the market or the cargo list; the whole row is its button.
class ControlGood : public Control {
public:
    // A `num` of 0 shows "∞": market rows pass 0, since the market never runs out.
    void Init(const std::string& goodName, int32_t price, int32_t num,
              std::function<void()> action);

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    engine::RichText* nameText = nullptr;
    engine::RichText* priceText = nullptr;
    engine::RichText* numText = nullptr;
};
