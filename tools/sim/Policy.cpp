/*
 * Names the numbers of a policy and turns them into a line of text and back. Ranges supplies the
 * names both ways: Text writes them and Parse looks them up.
 */
#include "Policy.h"

#include <cstdio>
#include <cstdlib>
#include <string>

const std::array<Policy::Range, Policy::Count>& Policy::Ranges()
{
    // Entries must stand in the order of Policy::Param, because the same index picks the name here
    // and the value in `v`.
    static const std::array<Range, Count> ranges{{
        {"buy_below", -0.2, 1.0},
        {"sell_above", -0.5, 1.5},
        {"min_gain", -0.3, 1.5},
        {"repay_cover", 0.5, 12.0},
        {"repay_day", 1.0, 41.0},
        {"rent_cash", 1.0, 80.0},
        {"heal_below", 0.0, 100.0},
        {"contraband", 0.0, 12.0},
        {"station_sell", 0.0, 1.0},
        {"station_buy", 0.0, 1.0},
        {"spend_share", 0.05, 1.0},
        {"dump_days", 0.0, 6.0},
        {"load_cap", 20.0, 300.0},
        {"borrow_until", 0.0, 41.0},
        {"backwards", 0.0, 1.0},
    }};
    return ranges;
}

std::string Policy::Text() const
{
    std::string text;
    for (size_t i = 0; i < Count; ++i) {
        char part[64];
        // Four significant digits are kept, so 0.123456 reads back as 0.1235.
        std::snprintf(part, sizeof part, "%s%s=%.4g", i ? " " : "", Ranges()[i].name.data(), v[i]);
        text += part;
    }
    return text;
}

Policy Policy::Parse(std::string_view text, const Policy& base)
{
    Policy policy = base;
    size_t at = 0;
    while (at < text.size()) {
        // The last word has no space after it: find gives npos, and the minimum turns that into
        // the text's length.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        const size_t eq = word.find('=');
        // Words without an equals sign are skipped, as are names that match no range.
        if (eq == std::string_view::npos) continue;
        for (size_t i = 0; i < Count; ++i)
            if (Ranges()[i].name == word.substr(0, eq))
                policy.v[i] = std::strtod(std::string(word.substr(eq + 1)).c_str(), nullptr);
    }
    return policy;
}
