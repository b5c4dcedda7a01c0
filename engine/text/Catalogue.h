#pragma once

// One language's translations: source text (the game's Simplified Chinese) to shown text.
// A source may hold numbered parameters, "{0}" ... "{9}", which its translation places
// where that language wants them; such an entry is a template, matched against whole
// composed texts so that a sentence is translated as a sentence, never from fragments.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Catalogue {
public:
    // Reads a GNU message catalogue (.mo, as msgfmt writes it); none when malformed.
    static std::optional<Catalogue> FromMo(const std::vector<uint8_t>& bytes);

    void Add(std::string source, std::string translation);
    // The translation of exactly `source`; none without one (an empty msgstr is none).
    const std::string* Exact(std::string_view source) const;

    struct Template {
        std::vector<std::string> literals; // literals.size() == parameters + 1
        std::vector<int> slots;            // the parameter number of each gap
        std::string translation;
        size_t literalLength = 0;
    };
    // Templates, the most specific (longest literal text) first.
    const std::vector<Template>& Templates() const { return templates; }
    size_t Size() const { return exact.size() + templates.size(); }

private:
    std::unordered_map<std::string, std::string> exact;
    std::vector<Template> templates;
};

} // namespace engine
