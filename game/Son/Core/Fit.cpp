/*
 * Words the error for a value that does not fit: Misfit names the wanted type and what the value
 * holds, adds the number if there is one, and throws.
 */
#include "Son/Core/Fit.h"

#include "engine/core/Portable.h"

namespace Son {
namespace {

// A number's shortest text, so that a refused one is named by what the file holds.
template <class T> std::string NumberText(const std::any& value)
{
    const T* number = std::any_cast<T>(&value);
    // The cast matches only the exact type held, so at most one of Misfit's four calls adds text.
    if (number == nullptr) return "";
    char buffer[64];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, *number);
    return " " + std::string(buffer, result.ptr);
}

} // namespace

std::string Fit::KindOf(const std::any& value)
{
    // An empty std::any reports the type void, which NameOf has no word for.
    if (!value.has_value()) return "null";
    return NameOf(value.type());
}

std::string Fit::NameOf(const std::type_info& type)
{
    if (type == typeid(bool)) return "bool";
    if (type == typeid(int32_t)) return "int";
    if (type == typeid(int64_t)) return "long";
    if (type == typeid(float)) return "float";
    if (type == typeid(double)) return "double";
    if (type == typeid(std::string)) return "string";
    if (const SonType* registered = TypeRegistry::Ins().Find(type)) return registered->FullName;
    return type.name();
}

void Fit::Misfit(const std::type_info& wanted, const std::any& value, std::string_view where)
{
    // An int32_t 7 offered to a std::string ends the message with "需要 string, 得到 int 7".
    const std::string number = NumberText<int32_t>(value) + NumberText<int64_t>(value) +
                               NumberText<float>(value) + NumberText<double>(value);
    throw ConversionError("类型不符: " + std::string(where) + " 需要 " + NameOf(wanted) +
                          ", 得到 " + KindOf(value) + number);
}

} // namespace Son
