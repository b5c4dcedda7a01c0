#include "System/PlayerData.h"

#include "Model/Int32Math.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/Log.h"
#include "System/Player.h"
#include "Util/Loader.h"
#include "Util/Util.h"

#include "Gen/TableLoadError.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PlayerData, ENGINE_NO_PROPERTIES);

namespace {

// Without a good in play the market has nothing to offer and the first price event has
// nothing to pick from; such a table stops the start as an undecodable one does.
void RequireGoodInPlay(const cfg::Tables& tables)
{
    for (const auto& config : tables.TbItem().DataList())
        if (config->IsInit) return;
    throw cfg::TableLoadError("item_tbitem", "no good has IsInit true; the market would be empty");
}

} // namespace

void PlayerData::Awake()
{
    SystemInit(this, "data");
    loadFailure.reset();
    try {
        auto loaded = std::make_shared<const cfg::Tables>(&PlayerData::LoadTable);
        RequireGoodInPlay(*loaded);
        table = std::move(loaded);
    } catch (const cfg::TableLoadError& e) {
        loadFailure = e.what();
        Log::Error(e.what());
    }
}

cfg::ByteBuf PlayerData::LoadTable(const std::string& file)
{
    std::shared_ptr<engine::BinaryAsset> asset =
        Loader::LoadRes<engine::BinaryAsset>("Tables/" + file);
    if (!asset) throw cfg::TableLoadError(file, "the resource Tables/" + file + " is missing");
    return cfg::ByteBuf(std::move(asset->bytes));
}

void PlayerData::SetHP(int32_t value)
{
    Ins->hp = value;
    if (value <= 0)
        Util::OpenPanelConfirm("你病倒了", "身体是革命的本钱，养好病再去赚钱。", &Player::GameOver);
}

void PlayerData::SetReputation(int32_t value)
{
    Ins->reputation = value;
    if (value <= 0)
        Util::OpenPanelConfirm("你被抓了", "常在河边走，哪有不湿鞋。", &Player::GameOver);
}

void PlayerData::Init()
{
    SetHP(FullHP);
    SetReputation(StartReputation);
    SetMoney(Table().TbGlobal().Money());
    MoneyRate = StartMoneyRate;
    DebtRate = StartDebtRate;
    Debt = Table().TbGlobal().Debt();
    scoreMult = StartScoreMult;
    HospitalPriceMult = StartHospitalPriceMult;
    Day = 0;
    DayMax = StartDayMax;
    CargoNumMax = StartCargoNumMax;
    CargoPriceMult = StartCargoPriceMult;
    illegalCost = StartIllegalCost;
}

// Interest is rate × amount, then ÷ 100, both in single precision, truncated toward zero:
// 12345 at 2 % earns 246, a negative rate loses toward zero.
void PlayerData::NextDay()
{
    Day = WrapAdd(Day, 1);
    SetMoney(WrapAdd(Interest(MoneyRate, Money()), Money()));
    Debt = WrapAdd(Debt, Interest(DebtRate, Debt));
}

int32_t PlayerData::Interest(float rate, int32_t amount)
{
    return TruncateToInt(rate * static_cast<float>(amount) / 100.0f);
}

void PlayerData::AddDeposit(int32_t addDeposit)
{
    SetMoney(WrapAdd(addDeposit, Money()));
}

void PlayerData::AddDebt(int32_t addDebt)
{
    Debt = WrapAdd(Debt, addDebt);
}

// The sum is taken in 64 bits, so a fortune near the top of the cash range cannot wrap
// into a loss; it then passes through a float, so beyond 2^24 it loses its lowest bits,
// and a score beyond the 32-bit range is stored as its end.
int32_t PlayerData::Score()
{
    int64_t total = static_cast<int64_t>(Money()) - Debt;
    for (const auto& item : ItemSystem::Items)
        total += item->TotalCost;
    return TruncateToInt(static_cast<float>(total) * scoreMult);
}

int32_t PlayerData::CargoNum()
{
    int32_t num = 0;
    for (const auto& item : ItemSystem::Items)
        num = WrapAdd(num, item->Num);
    return num;
}

int32_t PlayerData::CargoPrice()
{
    return WrapMul(CargoPriceMult, WrapSub(CargoNumMax, 90));
}

int32_t PlayerData::HospitalPrice()
{
    return WrapMul(HospitalPriceMult, WrapSub(FullHP, HP()));
}
