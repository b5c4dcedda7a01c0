#pragma once

namespace Model {

// Why an action could not be taken; a refused action changes nothing and is not kept.
enum class Refusal {
    NONE,
    GAME_OVER,
    UNKNOWN_ACTION,
    UNKNOWN_GOOD,
    NOT_TRADED_TODAY,
    BAD_UNITS,  // fewer than one unit, or more than held
    CANNOT_PAY, // more than the cash buys
    NO_ROOM,    // more than the warehouse takes
    BAD_AMOUNT, // a repayment beyond the cash or the debt
    NOTHING_TO_READ,
    NOT_IN_RULES, // an action the game's ruleset does not have
    BAD_LOAN,     // a loan of less than 1 yuan, or beyond what the bank lends
};

} // namespace Model
