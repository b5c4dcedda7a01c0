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
    if (turn.HP() <= WorstHealthEvent) turn.Heal();
    if (turn.Debt() > 0 && turn.Money() >= turn.Debt()) turn.Repay(turn.Debt());
    if (turn.DaysLeft() > 0) Buy(turn);
}

// A price moved by today's event says nothing about the good's band.
void ExpertBot::Observe(Turn& turn)
{
    for (const auto& item : turn.Market()) {
        if (NamedInReports(turn, *item)) continue;
        auto it = std::find_if(seen.begin(), seen.end(),
                               [&](const auto& entry) { return entry.first == item->Id; });
        if (it == seen.end()) it = seen.emplace(seen.end(), item->Id, Band{});
        Band& band = it->second;
        band.low = band.sightings == 0 ? item->Price : std::min(band.low, item->Price);
        band.high = band.sightings == 0 ? item->Price : std::max(band.high, item->Price);
        ++band.sightings;
    }
}

void ExpertBot::Sell(Turn& turn) const
{
    const bool lastDay = turn.DaysLeft() <= 0;
    for (const auto& item : turn.Cargo()) {
        if (!item->Sellable || item->Price <= item->Cost) continue;
        if (item->IsIllegal && !MaySellContraband(turn)) continue;
        const Band* band = Seen(item->Id);
        const bool high = !band || item->Price >= band->high ||
                          item->Price >= band->low + SellFrom * band->Span();
        if (lastDay || high) turn.Sell(*item, item->Num);
    }
}

// Cash or space runs out first, so the bargain taken next is the one whose whole
// purchase gains most; when the warehouse is full and a bargain is left, space is rented
// if the bargain can pay for it before the end. Buying moves neither a price, the bands
// nor the reputation, so each bargain's promise is worked out once.
void ExpertBot::Buy(Turn& turn) const
{
    struct Bargain {
        const Model::Good* good;
        double promise;
    };
    std::vector<Bargain> bargains;
    for (const auto& item : turn.Market())
        if (const double promise = Promise(turn, *item); promise >= LeastPromise)
            bargains.push_back({item, promise});
    const auto gain = [&turn](const Bargain& b) {
        return b.promise * b.good->Price * turn.Affordable(*b.good);
    };
    while (!bargains.empty()) {
        const auto best =
            std::max_element(bargains.begin(), bargains.end(),
                             [&](const auto& a, const auto& b) { return gain(a) < gain(b); });
        const Model::Good& item = *best->good;
        const double promise = best->promise;
        turn.Buy(item, turn.Affordable(item));
        while (turn.FreeSpace() == 0 && turn.DaysLeft() >= 2 && turn.Debt() <= 0 &&
               turn.Money() / 2 >= turn.RentalPrice() &&
               promise * item.Price * 10.0 >= turn.RentalPrice() && turn.Rent())
            turn.Buy(item, turn.Affordable(item));
        bargains.erase(best);
    }
}

// A unit bought today is expected to sell near the upper part of the band seen, and a sale
// at a profit pays the margin twice. Too few sightings know no band yet.
double ExpertBot::Promise(const Turn& turn, const Model::Good& item) const
{
    const Band* seenBand = Seen(item.Id);
    if (item.Price <= 0 || !seenBand || seenBand->sightings < 2) return 0;
    if (item.IsIllegal && !MaySellContraband(turn)) return 0;
    const Band& band = *seenBand;
    const bool crashed = item.Price < band.low;
    if (!crashed && item.Price > band.low + BuyUpTo * band.Span()) return 0;
    const double expected = band.low + SellFrom * band.Span();
    return 2.0 * (expected - item.Price) / item.Price;
}

bool ExpertBot::NamedInReports(const Turn& turn, const Model::Good& item)
{
    return std::any_of(turn.Reports().begin(), turn.Reports().end(), [&](const auto& report) {
        return report.find(item.Name) != std::string::npos;
    });
}

// One more sale must leave the reputation above zero.
bool ExpertBot::MaySellContraband(const Turn& turn)
{
    return turn.Reputation() > turn.IllegalCost();
}

const ExpertBot::Band* ExpertBot::Seen(int32_t id) const
{
    for (const auto& [seenId, band] : seen)
        if (seenId == id) return &band;
    return nullptr;
}
