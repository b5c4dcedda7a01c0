#pragma once

#include "Bot.h"

#include "Model/Good.h"

#include <cstdint>
#include <utility>
#include <vector>

// Plans with what a careful player can know: the band of prices each good has shown so
// far (a day's price event is seen in the reports and left out of it), today's reports,
// the warehouse and the cash. It buys low in the band it has seen, sells high in it or
// into a price event, rents space when a bargain does not fit, keeps enough reputation
// never to be arrested and goes to the hospital before a bad day could end the game.
class ExpertBot : public Bot {
public:
    std::string_view Name() const override { return "expert"; }
    void NewGame() override { seen.clear(); }
    void Play(Turn& turn) override;

private:
    struct Band {
        int32_t low = 0;
        int32_t high = 0;
        int32_t sightings = 0;
        double Span() const { return high - low; }
    };

    void Observe(Turn& turn);
    void Sell(Turn& turn) const;
    void Buy(Turn& turn) const;
    // What a unit is worth to buy today: the expected gain over its price, as a share of
    // it (0 when it is no bargain).
    double Promise(const Turn& turn, const Model::Good& item) const;
    static bool NamedInReports(const Turn& turn, const Model::Good& item);
    static bool MaySellContraband(const Turn& turn);

    // The band of the good with `id`, or null before its first sighting.
    const Band* Seen(int32_t id) const;

    // By good id, in order of first sighting: a game has a handful of goods.
    std::vector<std::pair<int32_t, Band>> seen;
};
