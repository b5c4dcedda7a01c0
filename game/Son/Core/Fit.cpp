/*
 * Words the misfit errors of Fit, turning C++ types into the names people read.
 */
#include "Son/Core/Fit.h"

namespace Son {

std::string Fit::KindOf(const std::any& value)
{
    if (!value.has_value()) return "null";
    return NameOf(value.type());
}

// Unregistered types fall through to the compiler's own name, which differs between platforms.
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

// A string given to an int field Actor.Score reads "类型不符: Actor.Score 需要 int, 得到 string".
void Fit::Misfit(const std::type_info& wanted, const std::any& value, std::string_view where)
{
    throw ConversionError("类型不符: " + std::string(where) + " 需要 " + NameOf(wanted) +
                          ", 得到 " + KindOf(value));
}

} // namespace Son
