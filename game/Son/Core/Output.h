#pragma once

#include "Son/Core/Snippet.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace Son {

// The text the writer appends to. A save is a million short pieces (a field's name, a
// score, a player's name), so an append is a check for room and a copy, inlined where it
// is written; only growing, which doubles the room, is a call. The text lives in a
// std::string sized to the room, and Take cuts it to what was written, so the finished
// text is never copied.
class Output {
public:
    Output() { Grow(256); }
    // Pointers into the text: the output stays where it was made.
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Append(char ch)
    {
        char* at = Room(1);
        *at = ch;
        end = at + 1;
    }
    void Append(std::string_view piece)
    {
        char* at = Room(piece.size());
        std::memcpy(at, piece.data(), piece.size());
        end = at + piece.size();
    }
    void Append(const Snippet& snippet) { end = snippet.CopyTo(Room(snippet.RoomNeeded())); }

    // At least `size` characters of room at the end, to be written through the pointer
    // returned; Advance then says where the written characters end.
    char* Room(size_t size)
    {
        if (size > static_cast<size_t>(limit - end)) Grow(size);
        return end;
    }
    void Advance(char* to) { end = to; }

    // Room for `size` more characters in all, so that appending them does not grow the text.
    void Reserve(size_t size) { Room(size); }
    size_t Size() const { return static_cast<size_t>(end - text.data()); }
    std::string_view View() const { return {text.data(), Size()}; }
    // The text written, leaving the output empty.
    std::string Take();

private:
    void Grow(size_t size);

    std::string text;
    char* end = text.data();
    char* limit = end;
};

} // namespace Son
