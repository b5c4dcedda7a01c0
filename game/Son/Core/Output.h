#pragma once

#include "Son/Core/Snippet.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Son {

// The text the writer appends to. A save is a million short pieces (a field's name, a
// score, a player's name), so an append is a check for room and a copy, inlined where it
// is written; only growing, which doubles the room, is a call. The text lives in a
// std::string sized to the room, and Take cuts it to what was written, so the finished
// text is never copied.
//
// With a flush, the text is handed on in pieces instead, each time the room of a fixed
// block runs out and at Finish: a million-entry leaderboard's text then goes to its file
// without ever being held whole. The block starts small and doubles up to its full size,
// so the few kilobytes of a usual save do not pay for zeroing the whole block.
class Output {
public:
    using Flush = std::function<void(std::string_view)>;

    Output() { Grow(256); }
    explicit Output(Flush flush) : flush(std::move(flush)) { Grow(FirstFlushBlock); }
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
    // A flushed output's block stays as it is.
    void Reserve(size_t size)
    {
        if (!flush) Room(size);
    }
    // The characters written so far, handed on or not.
    size_t Size() const { return flushed + Held(); }
    // The text held: all of it without a flush, what is not handed on yet with one.
    std::string_view View() const { return {text.data(), Held()}; }
    // The text written, leaving the output empty; without a flush only.
    std::string Take();
    // Hands on what is held; with a flush only.
    void Finish();

private:
    static constexpr size_t FlushBlock = size_t{256} << 10;
    static constexpr size_t FirstFlushBlock = size_t{4} << 10;

    size_t Held() const { return static_cast<size_t>(end - text.data()); }
    void Grow(size_t size);

    Flush flush;
    size_t flushed = 0;
    std::string text;
    char* end = text.data();
    char* limit = end;
};

} // namespace Son
