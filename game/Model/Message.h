#pragma once

namespace Model {

// What an action tells the player besides its reports: the two notices that end a game
// and the one-line answers of the market, the hospital, the agency and the café.
enum class Message {
    ILL,             // health fell to 0: the game ends
    ARRESTED,        // reputation fell to 0: the game ends
    CONTRABAND_SOLD, // reputation went down
    NOT_ILL,
    DOCTOR_UNPAID,
    HEALED,
    AGENT_UNPAID,
    RENTED,
    CAFE_PAID,
    SEIZED, // a contraband sale was caught: the goods and part of the cash are gone
};

} // namespace Model
