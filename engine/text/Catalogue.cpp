/*
 * Builds the lookup tables of one language. FromMo checks and decodes the bytes of a message file
 * and hands each pair to Add, which files it under `exact` or, if the source has parameters, as a
 * parsed template. Exact reads the first table; the templates stay sorted for callers that try
 * them in turn.
 */
#include "engine/text/Catalogue.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

constexpr uint32_t MoMagic = 0x950412de;

// "{n}" at `at`: its number, else -1.
int SlotAt(std::string_view text, size_t at)
{
    if (at + 2 < text.size() && text[at] == '{' && text[at + 1] >= '0' && text[at + 1] <= '9' &&
        text[at + 2] == '}')
        return text[at + 1] - '0';
    return -1;
}

} // namespace

void Catalogue::Add(std::string source, std::string translation)
{
    if (source.empty() || translation.empty()) return;
    Template parsed;
    std::string literal;
    for (size_t i = 0; i < source.size(); ++i) {
        if (const int slot = SlotAt(source, i); slot >= 0) {
            // Each parameter closes the literal before it, even an empty one, so literals and gaps
            // alternate: "a{1}b{0}" gives literals "a", "b", "" and slots 1, 0.
            parsed.literalLength += literal.size();
            parsed.literals.push_back(std::exchange(literal, {}));
            parsed.slots.push_back(slot);
            i += 2;
        } else {
            literal += source[i];
        }
    }
    if (parsed.slots.empty()) {
        // A later entry with the same source replaces the earlier one.
        exact[std::move(source)] = std::move(translation);
        return;
    }
    parsed.literalLength += literal.size();
    parsed.literals.push_back(std::move(literal));
    parsed.translation = std::move(translation);
    // Inserting after entries of equal length keeps those in the order they were added.
    const auto at =
        std::upper_bound(templates.begin(), templates.end(), parsed.literalLength,
                         [](size_t length, const Template& t) { return length > t.literalLength; });
    templates.insert(at, std::move(parsed));
}

const std::string* Catalogue::Exact(std::string_view source) const
{
    const auto found = exact.find(std::string(source));
    return found == exact.end() ? nullptr : &found->second;
}

std::optional<Catalogue> Catalogue::FromMo(const std::vector<uint8_t>& bytes)
{
    const auto word = [&](size_t offset) -> std::optional<uint32_t> {
        // Subtracting after the first test keeps the bounds check from wrapping, as offset + 4
        // could.
        if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
        uint32_t value;
        // Copied because the offset may not be aligned for a uint32_t.
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    const auto magic = word(0);
    if (!magic || *magic != MoMagic) return std::nullopt; // only the writer's own byte order
    const auto count = word(8), sources = word(12), translations = word(16);
    if (!count || !sources || !translations) return std::nullopt;
    const auto text = [&](uint32_t table, uint32_t index) -> std::optional<std::string> {
        // Each table row is a length and an offset, four bytes each. Widening to size_t first
        // avoids 32-bit wrapping where size_t is wider.
        const auto length = word(size_t{table} + size_t{index} * 8);
        const auto offset = word(size_t{table} + size_t{index} * 8 + 4);
        if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset < *length)
            return std::nullopt;
        return std::string(reinterpret_cast<const char*>(bytes.data()) + *offset, *length);
    };
    Catalogue catalogue;
    for (uint32_t i = 0; i < *count; ++i) {
        auto source = text(*sources, i);
        auto translation = text(*translations, i);
        // One unreadable entry rejects the whole file, so a caller never gets a partial catalogue.
        if (!source || !translation) return std::nullopt;
        if (source->empty()) continue; // the header
        // A plural or context form is not used by the game: keep its first text only.
        source->resize(std::strlen(source->c_str()));
        translation->resize(std::strlen(translation->c_str()));
        catalogue.Add(std::move(*source), std::move(*translation));
    }
    return catalogue;
}

} // namespace engine
