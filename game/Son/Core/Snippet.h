#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace Son {

// A text the writer puts again and again: a field's quoted name before its value, a data
// class's tag after its fields. A short one is also kept in a fixed array, which Output
// copies whole in one move (the zeros past the text with it, to be written over), where a
// copy of the text's own length would be a call for each of a leaderboard's entries.
class Snippet {
public:
    static constexpr size_t Short = 32;

    Snippet() = default;
    explicit Snippet(std::string text) : text(std::move(text))
    {
        if (IsShort()) std::memcpy(bytes.data(), this->text.data(), this->text.size());
    }

    std::string_view View() const { return text; }
    bool IsShort() const { return text.size() <= Short; }
    // Copies the text to `at`, where RoomNeeded characters are free, and returns its end.
    char* CopyTo(char* at) const
    {
        if (IsShort()) {
            std::memcpy(at, bytes.data(), Short);
        } else {
            std::memcpy(at, text.data(), text.size());
        }
        return at + text.size();
    }
    size_t RoomNeeded() const { return IsShort() ? Short : text.size(); }

private:
    std::array<char, Short> bytes{};
    std::string text;
};

} // namespace Son
