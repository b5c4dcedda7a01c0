#include "Model/Ledger.h"

#include <charconv>
#include <sstream>

namespace Model {

void Ledger::Mark(int32_t day, int32_t worth)
{
    // A day beyond any game's length is no day to draw (and no reason to take the memory).
    if (day < 1 || day > MaxDays) return;
    const size_t at = static_cast<size_t>(day) - 1;
    // A day jumped to (the test panel's last day) draws as a flat stretch, not a gap.
    while (Worth.size() < at)
        Worth.push_back(Worth.empty() ? worth : Worth.back());
    if (Worth.size() == at)
        Worth.push_back(worth);
    else
        Worth[at] = worth;
}

void Ledger::Night(int32_t paid, int32_t earned)
{
    InterestPaid += paid;
    InterestEarned += earned;
    LastPaid = paid;
    LastEarned = earned;
}

void Ledger::Sold(const Sale& sale)
{
    if (sale.Gain <= 0) return;
    if (!Best || sale.Gain > Best->Gain) Best = sale;
}

// "L1 end paid earned n w1 … wn best day units gain name": the name last, since it may hold
// spaces; "-" for no best sale.
std::string Ledger::Text() const
{
    std::ostringstream out;
    out << "L1 " << static_cast<int32_t>(End) << ' ' << InterestPaid << ' ' << InterestEarned << ' '
        << Worth.size();
    for (int32_t w : Worth)
        out << ' ' << w;
    if (Best)
        out << " + " << Best->Day << ' ' << Best->Units << ' ' << Best->Gain << ' ' << Best->Name;
    else
        out << " -";
    return out.str();
}

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    template <class T> bool Number(T& value)
    {
        if (!Space()) return false;
        const auto [next, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc()) return false;
        rest.remove_prefix(static_cast<size_t>(next - rest.data()));
        return true;
    }
    // Takes nothing when the word is not next, so another may be tried in its place.
    bool Word(std::string_view word)
    {
        const Reader before = *this;
        if (!Space() || !rest.starts_with(word)) {
            *this = before;
            return false;
        }
        rest.remove_prefix(word.size());
        return true;
    }
    // The rest after one space.
    std::string_view Rest() const { return rest.empty() ? rest : rest.substr(1); }
    bool AtEnd() const { return rest.empty(); }

private:
    // Every item but the first follows one space.
    bool Space()
    {
        if (!started) {
            started = true;
            return true;
        }
        if (rest.empty() || rest.front() != ' ') return false;
        rest.remove_prefix(1);
        return true;
    }

    std::string_view rest;
    bool started = false;
};

} // namespace

std::optional<Ledger> Ledger::FromText(std::string_view text)
{
    Reader in(text);
    Ledger ledger;
    int32_t end = 0;
    size_t days = 0;
    if (!in.Word("L1") || !in.Number(end) || !in.Number(ledger.InterestPaid) ||
        !in.Number(ledger.InterestEarned) || !in.Number(days))
        return std::nullopt;
    if (end < 0 || end > static_cast<int32_t>(EndReason::ARREST) ||
        days > static_cast<size_t>(MaxDays))
        return std::nullopt;
    ledger.End = static_cast<EndReason>(end);
    ledger.Worth.resize(days);
    for (int32_t& w : ledger.Worth)
        if (!in.Number(w)) return std::nullopt;
    if (in.Word("-")) return in.AtEnd() ? std::optional<Ledger>(ledger) : std::nullopt;
    Sale best;
    if (!in.Word("+") || !in.Number(best.Day) || !in.Number(best.Units) || !in.Number(best.Gain))
        return std::nullopt;
    best.Name = std::string(in.Rest());
    ledger.Best = best;
    return ledger;
}

} // namespace Model
