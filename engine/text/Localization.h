#pragma once

// The language texts are shown in. Widgets keep the game's source text (Simplified
// Chinese, which is also what saves, scripts and the model hold); the one place a text
// reaches the screen asks Shown() for it in the chosen language. A composed text is
// matched against the catalogue's templates, its parts translated in turn, so no screen
// pieces a translation together. Numbers are written as the language writes them.
//
// The pseudo language shows every translated text between « and », so a run in it shows
// at a glance (and Unmarked() tells a script) which text bypassed the catalogue.

#include "engine/text/Catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

class Localization {
public:
    static constexpr std::string_view Source = "zh-Hans";
    static constexpr std::string_view Pseudo = "qps";
    // The languages a player can choose, in the order the switch goes through them.
    static const std::vector<std::string>& Languages();
    // A language's name in itself, for the switch.
    static std::string_view NativeName(std::string_view language);

    explicit Localization(Engine& engine);
    // For tests and tools: no resources, catalogues given by hand.
    Localization() = default;

    const std::string& Language() const { return language; }
    // Loads "Locale/<language>" from the resources (the pseudo language reads English's).
    // False, keeping the current language, for one that is unknown or has no catalogue.
    bool SetLanguage(std::string_view code);
    // The same with a catalogue given by hand.
    void Use(std::string code, Catalogue catalogue);

    // `text` as shown in the current language; unchanged when nothing translates it.
    std::string Shown(std::string_view text);
    // Whether the catalogue translates `text` (as a whole, a template or a number).
    bool Translates(std::string_view text) const;
    // Whether the pseudo language shows `shown` marked (or it needs no translation: no
    // letters at all). Always true in another language.
    bool Marked(std::string_view shown) const;
    bool IsPseudo() const { return language == Pseudo; }

    // The game's language for a list of locale names or language tags, best first
    // ("zh_TW.UTF-8", "en-GB", "zh-Hant-HK"); none when the list says nothing ("C",
    // "POSIX" or empty). Any language the game lacks reads English.
    static std::optional<std::string> FromLocales(const std::vector<std::string>& locales);
    // The desktop's choice: LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext reads them.
    static std::vector<std::string> SystemLocales();

private:
    std::optional<std::string> Translate(std::string_view text, int depth) const;
    std::optional<std::string> Number(std::string_view text) const;
    std::string GroupedAmounts(std::string_view text) const;
    // English and the pseudo language made from it write numbers the English way.
    bool Latin() const { return language == "en" || IsPseudo(); }
    std::string Mark(std::string text) const;

    Engine* engine = nullptr;
    std::string language{Source};
    Catalogue catalogue;
    std::unordered_map<std::string, std::string> shown;
};

} // namespace engine
