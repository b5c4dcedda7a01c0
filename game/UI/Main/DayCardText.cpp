/*
 * Words a night's interest, leaving out a side that is zero and joining the two with a comma only
 * when both are there.
 */
#include "UI/Main/DayCardText.h"

#include "Util/FitText.h"

namespace {

std::string Signed(int64_t amount)
{
    return (amount < 0 ? "−¥" : "+¥") + FitText::Compact(amount < 0 ? -amount : amount);
}

} // namespace

std::string DayCardText::Night(int32_t paid, int32_t earned)
{
    if (paid == 0 && earned == 0) return "这一夜没有利息进出";
    std::string line = "这一夜：";
    // Negated so that a positive payment reads as a loss.
    if (paid != 0) line += "欠款利息 " + Signed(-static_cast<int64_t>(paid));
    if (paid != 0 && earned != 0) line += "，";
    if (earned != 0) line += "现金利息 " + Signed(earned);
    return line;
}
