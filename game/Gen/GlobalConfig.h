#pragma once

#include "Gen/RecordBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cfg {

class ByteBuf;
class Tables;

// One row's values, as the record holds them and for writing a table by hand (tests, the
// source compiler's check).
struct GlobalConfigFields {
    int32_t Money = 0;
    int32_t Debt = 0;
    int32_t FullHP = 0;
    int32_t Reputation = 0;
    int32_t MoneyRate = 0;
    int32_t DebtRate = 0;
    int32_t ScoreMult = 0;
    int32_t DayMax = 0;
    int32_t CargoNumMax = 0;
    int32_t RentStep = 0;
    int32_t CargoPriceMult = 0;
    int32_t HospitalPriceMult = 0;
    int32_t IllegalCost = 0;
};

// The start values and the economy's numbers of a classic game: the one row of the global
// table. Rates are integers: MoneyRate and DebtRate in hundredths of a percent a day,
// ScoreMult in thousandths.
class GlobalConfig : public RecordBase, public GlobalConfigFields {
public:
    using Fields = GlobalConfigFields;

    // Raises SerializationError for a value the game cannot be played with.
    explicit GlobalConfig(ByteBuf& buf);
    static std::shared_ptr<const GlobalConfig> DeserializeGlobalConfig(ByteBuf& buf);
    // The bytes the constructor reads, in its order.
    static void Serialize(ByteBuf& buf, const Fields& row);
    Fields Values() const;

    void ResolveRef(const Tables&) const {}
    std::string ToString() const override;

private:
    void CheckRanges() const;
};

} // namespace cfg
