#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text that reaches the engine from outside (typed, pasted, scripted) is made well-formed
// UTF-8 once, at the edge, so that every later split into characters cuts it the same way:
// each maximal ill-formed subsequence becomes one U+FFFD, as a UTF-8 decoder would see it.
class Utf8 {
public:
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD";

    static std::string Repair(std::string_view text);
    static bool IsValid(std::string_view text);
};

} // namespace engine
