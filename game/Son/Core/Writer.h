#pragma once

#include "Son/Core/Grammar.h"
#include "Son/Core/Output.h"
#include "Son/Core/Snippet.h"
#include "Son/Core/SonType.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Core/WriteError.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Son {

// Appends Son text for typed values, one line, in the order of kinds the format fixes:
// null, boolean, 32- and 64-bit integers, 32- and 64-bit floats, string, then the
// registered lists, dictionaries and data classes. Values whose C++ type is known at
// compile time are written without boxing; std::any values are dispatched on their held
// type. Anything else is refused with a WriteError before a byte of it is written.
class Writer {
public:
    template <class T> static void Write(Output& out, const T& value, int depth)
    {
        if constexpr (std::is_same_v<T, std::any>) {
            WriteAny(out, value, depth);
        } else if constexpr (std::is_same_v<T, bool>) {
            WriteBool(out, value);
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
            WriteInteger(out, value);
        } else if constexpr (std::is_same_v<T, float>) {
            WriteFloat(out, value);
        } else if constexpr (std::is_same_v<T, double>) {
            WriteDouble(out, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            WriteString(out, value);
        } else if constexpr (IsSharedPtr<T>::value) {
            WritePointer(out, value, depth);
        } else {
            throw WriteError(Unknown(typeid(T)));
        }
    }

    // `lead`, then `value`: a data class's field, after its name. A scalar goes in with the
    // name in one check for room, not two.
    template <class T>
    static void WriteAfter(Output& out, const Snippet& lead, const T& value, int depth)
    {
        if constexpr (std::is_same_v<T, bool>) {
            out.Advance(PutBool(lead.CopyTo(out.Room(lead.RoomNeeded() + BoolRoom)), value));
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
            out.Advance(PutInteger(lead.CopyTo(out.Room(lead.RoomNeeded() + IntegerRoom)), value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.Advance(
                PutString(lead.CopyTo(out.Room(lead.RoomNeeded() + StringRoom(value))), value));
        } else {
            out.Append(lead);
            Write(out, value, depth);
        }
    }

    static void WriteAny(Output& out, const std::any& value, int depth);
    static void WriteBool(Output& out, bool value)
    {
        out.Advance(PutBool(out.Room(BoolRoom), value));
    }
    static void WriteInteger(Output& out, int64_t value)
    {
        out.Advance(PutInteger(out.Room(IntegerRoom), value));
    }
    static void WriteFloat(Output& out, float value);
    static void WriteDouble(Output& out, double value);
    // Quoted, with a backslash before '"' and '\' and the character with code 0 as "\0".
    static void WriteString(Output& out, std::string_view value)
    {
        out.Advance(PutString(out.Room(StringRoom(value)), value));
    }
    // The quoted form WriteString gives, as a new string (for precomputed texts).
    static std::string Quoted(std::string_view value);
    // A registered value at `object`, one container level below `depth`.
    static void WriteObject(Output& out, const void* object, const SonType& type, int depth)
    {
        if (depth >= Grammar::MaxDepth) TooDeep(type);
        type.Write(out, object, depth + 1, type);
    }

    // --- Into room made beforehand (see Output::Room): each puts its text at `at` and
    // returns where the text ends, so that the end stays in a register from piece to piece.
    static constexpr size_t BoolRoom = 5;
    static constexpr size_t IntegerRoom = 20; // "-9223372036854775808"
    // The worst, every character protected, and a word past the end that PutString stores
    // before it knows how much of it is text.
    static size_t StringRoom(std::string_view value)
    {
        return value.size() * 2 + 2 + sizeof(uint64_t);
    }
    static char* PutBool(char* at, bool value);
    static char* PutInteger(char* at, int64_t value);
    static char* PutString(char* at, std::string_view value);

private:
    template <class T> struct IsSharedPtr : std::false_type {
    };
    template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
    };

    template <class U>
    static void WritePointer(Output& out, const std::shared_ptr<U>& value, int depth)
    {
        if (!value) {
            out.Append("null");
            return;
        }
        // Found once per type: registration happens during static initialisation.
        static const SonType* const type = TypeRegistry::Ins().Find(typeid(std::shared_ptr<U>));
        if (type == nullptr) throw WriteError(Unknown(typeid(std::shared_ptr<U>)));
        WriteObject(out, value.get(), *type, depth);
    }

    static std::string Unknown(const std::type_info& type);
    [[noreturn]] static void TooDeep(const SonType& type);
};

} // namespace Son
