/*
 * Turns the text of component properties into typed values and answers questions about the
 * registered component types. Each number, boolean or colour parser trims blanks, insists that the
 * whole text is used up and throws PropertyError otherwise, so a half-read value never reaches a
 * component. Colours and pairs are cut at their commas and handed to the integer and float
 * parsers, which trim again. The registry's queries return pointers and views into its own map
 * entries, not copies.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Portable.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// Strips spaces and tabs only; a line break stays and makes the number parsers throw.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Empty pieces are kept, so "1,,3" gives three parts and the middle one then fails in ParseInt.
// The parts are views into `s`.
std::vector<std::string_view> SplitCommas(std::string_view s)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t comma = s.find(',');
        parts.push_back(Trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) return parts;
        s.remove_prefix(comma + 1);
    }
}

uint8_t Hex(std::string_view two, std::string_view whole)
{
    unsigned value = 0;
    auto [end, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    // Checking `end` catches "1g", where from_chars stops after the 1 and still reports success.
    if (ec != std::errc() || end != two.data() + two.size())
        throw PropertyError("not a colour: '" + std::string(whole) + "'");
    return static_cast<uint8_t>(value);
}

} // namespace

int32_t ParseInt(std::string_view text)
{
    text = Trim(text);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A leading '+' is refused, since from_chars takes only a minus sign; "3000000000" fails as
    // out of range.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw PropertyError("not an integer: '" + std::string(text) + "'");
    return value;
}

float ParseFloat(std::string_view text)
{
    text = Trim(text);
    // Most numbers of the prefabs are whole ("0", "-612"), read here at once: up to seven
    // digits a float holds exactly, as the general reading below would give them.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (!digits.empty() && digits.size() <= 7 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int32_t whole = 0;
        for (const char c : digits)
            whole = whole * 10 + (c - '0');
        // "-0" goes on to the general reading, because an integer zero would lose its sign.
        if (!(negative && whole == 0)) return static_cast<float>(negative ? -whole : whole);
    }
    float value = 0;
    auto [end, ec] = FromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw PropertyError("not a number: '" + std::string(text) + "'");
    return value;
}

bool ParseBool(std::string_view text)
{
    text = Trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    throw PropertyError("not a boolean: '" + std::string(text) + "'");
}

Color ParseColor(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            throw PropertyError("not a colour: '" + std::string(text) + "'");
        Color c{Hex(hex.substr(0, 2), text), Hex(hex.substr(2, 2), text),
                Hex(hex.substr(4, 2), text), 255};
        // Without the fourth pair alpha stays 255; "#FF800040" gives 255, 128, 0, 64.
        if (hex.size() == 8) c.a = Hex(hex.substr(6, 2), text);
        return c;
    }
    const auto parts = SplitCommas(text);
    if (parts.size() != 3 && parts.size() != 4)
        throw PropertyError("not a colour: '" + std::string(text) + "'");
    auto channel = [&](std::string_view p) {
        const int32_t v = ParseInt(p);
        // Checked before the cast, which would wrap 256 to 0.
        if (v < 0 || v > 255)
            throw PropertyError("colour channel out of range: '" + std::string(text) + "'");
        return static_cast<uint8_t>(v);
    };
    Color c{channel(parts[0]), channel(parts[1]), channel(parts[2]), 255};
    if (parts.size() == 4) c.a = channel(parts[3]);
    return c;
}

// A pair is split in place: every object of every prefab copy has a few, so the pieces
// are not gathered into a vector first.
Vec2 ParseVec2(std::string_view text)
{
    const size_t comma = text.find(',');
    // Exactly one comma is allowed: "1,2,3" is refused here, while "1," passes and fails in
    // ParseFloat.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
        throw PropertyError("not a pair 'x,y': '" + std::string(text) + "'");
    return {ParseFloat(text.substr(0, comma)), ParseFloat(text.substr(comma + 1))};
}

const PropertyInfo* ComponentType::FindProperty(std::string_view property) const
{
    for (const auto& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance()
{
    // Built on the first call, so registrations run by static initialisers of other source files
    // find it ready in whatever order they run.
    static TypeRegistry registry;
    return registry;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const
{
    // The map's transparent std::less<> compares the view directly, without building a string. Map
    // entries don't move, so the returned pointer survives later registrations of other types.
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

std::vector<std::string_view> TypeRegistry::Prefabs() const
{
    // Two types naming the same prefab list it twice.
    std::vector<std::string_view> prefabs;
    for (const auto& [name, type] : types)
        if (!type.prefab.empty()) prefabs.push_back(type.prefab);
    return prefabs;
}

// Uses the same filter and order as Prefabs, so equal positions in the two lists belong to the
// same type.
std::vector<const ComponentType*> TypeRegistry::PrefabTypes() const
{
    std::vector<const ComponentType*> found;
    for (const auto& [name, type] : types)
        if (!type.prefab.empty()) found.push_back(&type);
    return found;
}

} // namespace engine
