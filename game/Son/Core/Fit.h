#pragma once

#include "Son/Core/ConversionError.h"
#include "Son/Core/Number.h"
#include "Son/Core/TypeRegistry.h"

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Son {

// Whether a converted value may go into a field, a list or a map of type T, and the value
// it becomes there. A value fits when it is a T, or a number a numeric T widens (an integer
// into a 64-bit integer or a float, a float into a double). Null fits an untyped slot and,
// as the empty text, a string; it never fits a shared record, so a damaged file cannot put
// a null entry into the leaderboard. Everything else is a ConversionError naming `where`.
class Fit {
public:
    template <class T> static T To(std::any&& value, std::string_view where)
    {
        if constexpr (std::is_same_v<T, std::any>) {
            return std::move(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.has_value()) return std::string();
            return Exactly<T>(std::move(value), where);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            if (const auto* number = std::any_cast<int32_t>(&value)) return *number;
            return Exactly<T>(std::move(value), where);
        } else if constexpr (std::is_same_v<T, float>) {
            if (const auto* number = std::any_cast<int32_t>(&value)) {
                return static_cast<float>(*number);
            }
            if (const auto* number = std::any_cast<int64_t>(&value)) {
                return static_cast<float>(*number);
            }
            return Exactly<T>(std::move(value), where);
        } else if constexpr (std::is_same_v<T, double>) {
            if (const auto* number = std::any_cast<int32_t>(&value)) return *number;
            if (const auto* number = std::any_cast<int64_t>(&value)) {
                return static_cast<double>(*number);
            }
            if (const auto* number = std::any_cast<float>(&value)) return *number;
            return Exactly<T>(std::move(value), where);
        } else {
            return Exactly<T>(std::move(value), where);
        }
    }

    // Puts a number literal into a numeric slot of type T straight from the literal, so
    // that no rounding on the way through std::any loses what T can hold: true when T is
    // numeric, false (nothing set) for any other T. A number T cannot hold is a
    // ConversionError naming `where`.
    template <class T> static bool FromNumber(const Number& number, T& slot, std::string_view where)
    {
        if constexpr (std::is_same_v<T, int32_t>) {
            if (!number.IsInt32(slot)) Misfit(typeid(T), number.Value(), where);
            return true;
        } else if constexpr (std::is_same_v<T, int64_t>) {
            // As Value and To would widen it: the exact integer, or the int a fraction rounds to.
            if (int32_t narrow = 0; !number.Integral && number.IsInt32(narrow)) {
                slot = narrow;
                return true;
            }
            if (!number.Integral) Misfit(typeid(T), number.Value(), where);
            slot = number.Integer;
            return true;
        } else if constexpr (std::is_same_v<T, float>) {
            if (!number.SingleFits) Misfit(typeid(T), number.Value(), where);
            slot = number.Single;
            return true;
        } else if constexpr (std::is_same_v<T, double>) {
            slot = number.Wide;
            return true;
        } else {
            return false;
        }
    }

    // The name people read for what a std::any holds: a kind of the format or a
    // registered full name.
    static std::string KindOf(const std::any& value);

private:
    template <class T> static T Exactly(std::any&& value, std::string_view where)
    {
        // Conversion gives null as an empty std::any, never as a null pointer inside one.
        if (auto* fitting = std::any_cast<T>(&value)) return std::move(*fitting);
        Misfit(typeid(T), value, where);
    }

    [[noreturn]] static void Misfit(const std::type_info& wanted, const std::any& value,
                                    std::string_view where);
    static std::string NameOf(const std::type_info& type);
};

} // namespace Son
