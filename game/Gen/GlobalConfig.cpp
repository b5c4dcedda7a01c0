#include "Gen/GlobalConfig.h"

#include "Gen/ByteBuf.h"
#include "Gen/SerializationError.h"

namespace cfg {

namespace {

// High enough for any tuning a designer tries, low enough that a day's sums of them stay
// far inside 32 bits.
constexpr int32_t Large = 1'000'000;

void InRange(const char* field, int32_t value, int32_t low, int32_t high)
{
    if (value >= low && value <= high) return;
    throw SerializationError(std::string(field) + ": " + std::to_string(value) +
                             " is out of range " + std::to_string(low) + ".." +
                             std::to_string(high));
}

} // namespace

// The elements of a braced list are read in order, which is the order of the bytes.
GlobalConfig::GlobalConfig(ByteBuf& buf)
    : GlobalConfigFields{buf.ReadInt(), buf.ReadInt(), buf.ReadInt(), buf.ReadInt(), buf.ReadInt(),
                         buf.ReadInt(), buf.ReadInt(), buf.ReadInt(), buf.ReadInt(), buf.ReadInt(),
                         buf.ReadInt(), buf.ReadInt(), buf.ReadInt()}
{
    CheckRanges();
}

// A game needs health and reputation to lose, at least one day, and a warehouse that
// holds at least one rent step (the rent is paid on the room beyond the start's less one
// step); no rate or price may run backwards. The day bound is the one a kept game is held to.
void GlobalConfig::CheckRanges() const
{
    InRange("FullHP", FullHP, 1, Large);
    InRange("Reputation", Reputation, 1, Large);
    InRange("MoneyRate", MoneyRate, 0, 10'000);
    InRange("DebtRate", DebtRate, 0, 10'000);
    InRange("ScoreMult", ScoreMult, 0, Large);
    InRange("DayMax", DayMax, 1, 10'000);
    InRange("RentStep", RentStep, 1, Large);
    InRange("CargoNumMax", CargoNumMax, RentStep, Large);
    InRange("CargoPriceMult", CargoPriceMult, 0, Large);
    InRange("HospitalPriceMult", HospitalPriceMult, 0, Large);
    InRange("IllegalCost", IllegalCost, 0, Large);
}

std::shared_ptr<const GlobalConfig> GlobalConfig::DeserializeGlobalConfig(ByteBuf& buf)
{
    return std::make_shared<const GlobalConfig>(buf);
}

void GlobalConfig::Serialize(ByteBuf& buf, const Fields& row)
{
    for (const int32_t value :
         {row.Money, row.Debt, row.FullHP, row.Reputation, row.MoneyRate, row.DebtRate,
          row.ScoreMult, row.DayMax, row.CargoNumMax, row.RentStep, row.CargoPriceMult,
          row.HospitalPriceMult, row.IllegalCost})
        buf.WriteInt(value);
}

GlobalConfig::Fields GlobalConfig::Values() const
{
    return *this;
}

std::string GlobalConfig::ToString() const
{
    const auto field = [](const char* name, int32_t value) {
        return std::string(name) + ":" + std::to_string(value) + ",";
    };
    return "{ " + field("money", Money) + field("debt", Debt) + field("fullHP", FullHP) +
           field("reputation", Reputation) + field("moneyRate", MoneyRate) +
           field("debtRate", DebtRate) + field("scoreMult", ScoreMult) + field("dayMax", DayMax) +
           field("cargoNumMax", CargoNumMax) + field("rentStep", RentStep) +
           field("cargoPriceMult", CargoPriceMult) + field("hospitalPriceMult", HospitalPriceMult) +
           field("illegalCost", IllegalCost) + "}";
}

} // namespace cfg
