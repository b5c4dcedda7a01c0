#include "ExpertBot.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int32_t WorstHealthEvent = 5;
// Sold from this far up the band seen; bought up to this far up it.
constexpr double SellFrom = 0.4;
constexpr double BuyUpTo = 0.25;
// A purchase must promise at least this much over its price.
constexpr double LeastPromise = 0.25;

} // namespace

void ExpertBot::Play(Turn& turn)
{
    Observe(turn);
    Sell(turn);
    if (Turn::HP() <= WorstHealthEvent) turn.Heal();
    if (Turn::Debt() > 0 && Turn::Money() >= Turn::Debt()) turn.Repay(Turn::Debt());
    if (Turn::DaysLeft() > 0) Buy(turn);
}

// A price moved by today's event says nothing about the good's band.
void ExpertBot::Observe(const Turn& turn)
{
    for (const auto& item : Turn::Market()) {
        if (NamedInReports(turn, *item)) continue;
        Band& band = seen[item->Id];
        band.low = band.sightings == 0 ? item->Price : std::min(band.low, item->Price);
        band.high = band.sightings == 0 ? item->Price : std::max(band.high, item->Price);
        ++band.sightings;
    }
}

void ExpertBot::Sell(Turn& turn) const
{
    const bool lastDay = Turn::DaysLeft() <= 0;
    for (const auto& item : Turn::Cargo()) {
        if (!item->Sellable || item->Price <= item->Cost) continue;
        if (item->IsIllegal && !MaySellContraband()) continue;
        const auto it = seen.find(item->Id);
        const bool high = it == seen.end() || item->Price >= it->second.high ||
                          item->Price >= it->second.low + SellFrom * it->second.Span();
        if (lastDay || high) turn.Sell(*item, item->Num);
    }
}

// Cash or space runs out first, so the bargain taken next is the one whose whole
// purchase gains most; when the warehouse is full and a bargain is left, space is rented
// if the bargain can pay for it before the end.
void ExpertBot::Buy(Turn& turn) const
{
    Turn::Goods bargains;
    for (const auto& item : Turn::Market())
        if (Promise(*item) >= LeastPromise) bargains.push_back(item);
    const auto gain = [this](const Item& item) {
        return Promise(item) * item.Price * Turn::Affordable(item);
    };
    while (!bargains.empty()) {
        const auto best =
            std::max_element(bargains.begin(), bargains.end(),
                             [&](const auto& a, const auto& b) { return gain(*a) < gain(*b); });
        Item& item = **best;
        turn.Buy(item, Turn::Affordable(item));
        while (Turn::FreeSpace() == 0 && Turn::DaysLeft() >= 2 && Turn::Debt() <= 0 &&
               Turn::Money() / 2 >= Turn::RentalPrice() &&
               Promise(item) * item.Price * 10.0 >= Turn::RentalPrice() && turn.Rent())
            turn.Buy(item, Turn::Affordable(item));
        bargains.erase(best);
    }
}

// A unit bought today is expected to sell near the upper part of the band seen, and a sale
// at a profit pays the margin twice. Too few sightings know no band yet.
double ExpertBot::Promise(const Item& item) const
{
    const auto it = seen.find(item.Id);
    if (item.Price <= 0 || it == seen.end() || it->second.sightings < 2) return 0;
    if (item.IsIllegal && !MaySellContraband()) return 0;
    const Band& band = it->second;
    const bool crashed = item.Price < band.low;
    if (!crashed && item.Price > band.low + BuyUpTo * band.Span()) return 0;
    const double expected = band.low + SellFrom * band.Span();
    return 2.0 * (expected - item.Price) / item.Price;
}

bool ExpertBot::NamedInReports(const Turn& turn, const Item& item)
{
    return std::any_of(turn.Reports().begin(), turn.Reports().end(), [&](const auto& report) {
        return report.find(item.Name) != std::string::npos;
    });
}

// One more sale must leave the reputation above zero.
bool ExpertBot::MaySellContraband()
{
    return Turn::Reputation() > Turn::IllegalCost();
}
