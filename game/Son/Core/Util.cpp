#include "Son/Core/Util.h"

#include "engine/core/Portable.h"

#include "Son/Core/ConversionError.h"
#include "Son/Core/Fit.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Object/BoolObj.h"
#include "Son/Object/DictObj.h"
#include "Son/Object/ListObj.h"
#include "Son/Object/NumberObj.h"
#include "Son/Object/StringObj.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace Son {
namespace {

// The text a key stands for when it is searched for a name; null matches no name.
// Only strings and null may be searched: any other key is a type error, except a
// container whose type is unregistered, which converts to null.
std::optional<std::string_view> KeyText(const ObjPtr& key)
{
    if (const auto* text = As<StringObj>(key)) return std::string_view(text->Value);
    if (key->Kind() == ObjKind::Null) return std::nullopt;
    if (key->Kind() == ObjKind::List || key->Kind() == ObjKind::Dict) {
        if (!Util::ToObject(key).has_value()) return std::nullopt;
    }
    throw ConversionError("键不是字符串");
}

// The one entry whose key is `name`; null for none when `optional`.
DictObj::Entry* FindEntry(DictObj& dict, std::string_view name, std::string_view where,
                          bool optional = false)
{
    DictObj::Entry* found = nullptr;
    for (DictObj::Entry& entry : dict.Value) {
        if (KeyText(entry.first) != name) continue;
        if (found != nullptr)
            throw ConversionError(std::string(where) + " 有多个 " + std::string(name));
        found = &entry;
    }
    if (found == nullptr && !optional)
        throw ConversionError(std::string(where) + " 缺少 " + std::string(name));
    return found;
}

std::string TypeName(const ObjPtr& obj)
{
    if (auto* text = As<StringObj>(obj)) return std::move(text->Value);
    std::any converted = Util::ToObject(obj);
    if (auto* text = std::any_cast<std::string>(&converted)) return std::move(*text);
    throw ConversionError("类型名不是字符串: " + Fit::KindOf(converted));
}

void FillDict(const SonType& type, void* object, DictObj& dict)
{
    for (DictObj::Entry& entry : dict.Value) {
        type.Add(object, Util::ToObject(entry.first), Util::ToObject(entry.second), type);
    }
}

void FillClass(const SonType& type, void* object, DictObj& dict)
{
    for (const SonField& field : type.Fields) {
        const DictObj::Entry* entry = FindEntry(dict, field.Name, field.Where, field.Optional);
        if (entry) field.Set(object, entry->second, field);
    }
}

// dict = { entries } with exactly one "FullName" entry naming the type to create.
std::any ToObjectDict(DictObj& dict)
{
    DictObj::Entry* tag = FindEntry(dict, "FullName", "字典");
    const std::string name = TypeName(tag->second);
    dict.Value.erase(dict.Value.begin() + (tag - dict.Value.data()));
    const SonType* type = TypeRegistry::Ins().Find(name);
    if (type == nullptr) return {};
    std::any instance = type->Create();
    void* object = type->Object(instance);
    if (type->Kind == TypeKind::Dict) {
        FillDict(*type, object, dict);
    } else {
        // A list type has no fields, so a dictionary naming one gives it empty.
        FillClass(*type, object, dict);
    }
    return instance;
}

// list = { elements } type-name
std::any ToObjectList(ListObj& list)
{
    if (list.Value.empty()) throw ConversionError("列表没有类型名");
    const ObjPtr last = std::move(list.Value.back());
    list.Value.pop_back();
    const std::string name = TypeName(last);
    const SonType* type = TypeRegistry::Ins().Find(name);
    if (type == nullptr) return {};
    std::any instance = type->Create();
    if (type->Kind != TypeKind::List) return instance;
    void* object = type->Object(instance);
    for (const ObjPtr& element : list.Value)
        type->Append(object, Util::ToObject(element), *type);
    return instance;
}

} // namespace

void Util::NoTokenText(TokenType type)
{
    throw std::out_of_range("no fixed text for token type " + std::string(TokenTypeName(type)));
}

std::string Util::Unescape(std::string_view literal)
{
    size_t escape = literal.find('\\');
    if (escape == std::string_view::npos) return std::string(literal);
    std::string value;
    value.reserve(literal.size());
    size_t from = 0;
    // Runs between backslashes are copied whole; a backslash at the very end stays.
    while (escape != std::string_view::npos && escape + 1 < literal.size()) {
        value.append(literal.substr(from, escape - from));
        const char kept = literal[escape + 1];
        value += kept == '0' ? '\0' : kept;
        from = escape + 2;
        escape = literal.find('\\', from);
    }
    value.append(literal.substr(from));
    return value;
}

std::any Util::ToObject(const ObjPtr& obj)
{
    if (!obj) return {};
    switch (obj->Kind()) {
    case ObjKind::Null: return {};
    case ObjKind::Bool: return static_cast<const BoolObj&>(*obj).Value;
    case ObjKind::Number: return static_cast<const NumberObj&>(*obj).Value.Value();
    case ObjKind::String: return std::move(static_cast<StringObj&>(*obj).Value);
    case ObjKind::List: return ToObjectList(static_cast<ListObj&>(*obj));
    case ObjKind::Dict: return ToObjectDict(static_cast<DictObj&>(*obj));
    }
    return {};
}

} // namespace Son
