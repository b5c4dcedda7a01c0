/*
 * Keeps one running row per ruleset and turns the rows to and from a line of text. Add updates or
 * creates a row, and All folds the rows into one without storing it. Text and FromText must agree
 * on the field order, since the fields carry no names.
 */
#include "Model/Statistics.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace Model {

int32_t Statistics::Row::Average() const
{
    // Division drops the fraction, so a total of 7 over 2 games gives 3.
    return Played == 0 ? 0 : static_cast<int32_t>(Total / Played);
}

void Statistics::Add(int32_t kind, int32_t score)
{
    auto row =
        std::find_if(Rows.begin(), Rows.end(), [kind](const Row& r) { return r.Kind == kind; });
    if (row == Rows.end()) {
        Rows.push_back({kind, 1, score, score});
        return;
    }
    // FromText accepts a row with no games, whose Best is no real score: a first score of -50 must
    // replace its 0, not lose to it.
    row->Best = row->Played == 0 ? score : std::max(row->Best, score);
    ++row->Played;
    row->Total += score;
}

Statistics::Row Statistics::All() const
{
    Row all;
    for (const Row& row : Rows) {
        if (row.Played == 0) continue;
        all.Best = all.Played == 0 ? row.Best : std::max(all.Best, row.Best);
        all.Played += row.Played;
        all.Total += row.Total;
    }
    return all;
}

// "S1 n" then n rows of "kind played best total".
std::string Statistics::Text() const
{
    std::ostringstream out;
    out << "S1 " << Rows.size();
    for (const Row& row : Rows)
        out << ' ' << row.Kind << ' ' << row.Played << ' ' << row.Best << ' ' << row.Total;
    return out.str();
}

namespace {

// Takes exactly one space and one number off the front. On failure the space may already be gone,
// so callers give up rather than retry.
template <class T> bool Next(std::string_view& rest, T& value)
{
    if (rest.empty() || rest.front() != ' ') return false;
    rest.remove_prefix(1);
    const auto [next, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc()) return false;
    rest.remove_prefix(static_cast<size_t>(next - rest.data()));
    return true;
}

} // namespace

std::optional<Statistics> Statistics::FromText(std::string_view text)
{
    if (!text.starts_with("S1")) return std::nullopt;
    std::string_view rest = text.substr(2);
    size_t count = 0;
    // The cap bounds the loop whatever count the text claims.
    if (!Next(rest, count) || count > 1000) return std::nullopt;
    Statistics stats;
    for (size_t i = 0; i < count; ++i) {
        Row row;
        if (!Next(rest, row.Kind) || !Next(rest, row.Played) || !Next(rest, row.Best) ||
            !Next(rest, row.Total) || row.Played < 0)
            return std::nullopt;
        stats.Rows.push_back(row);
    }
    if (!rest.empty()) return std::nullopt;
    return stats;
}

} // namespace Model
