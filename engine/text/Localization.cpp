/*
 * Turns source texts into what the chosen language shows. SetLanguage loads a catalogue and
 * installs it through Use; Shown then looks in its memo and otherwise asks Translate, which tries
 * amounts, exact entries, templates, coloured texts and separate lines in that order, calling
 * itself for the parts. Language, catalogue and memo belong together and change together in Use.
 * Mark and Marked serve the pseudo language, whose brackets tell translated texts from the rest.
 * FromLocales and SystemLocales work without any of this state and only suggest a language code.
 */
#include "engine/text/Localization.h"

#include "engine/core/Engine.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

constexpr std::string_view Open = "«";
constexpr std::string_view Close = "»";
constexpr int Deepest = 3; // a sentence naming a list of names is as deep as texts go

bool StartsWith(std::string_view text, std::string_view part)
{
    return text.substr(0, part.size()) == part;
}

bool EndsWith(std::string_view text, std::string_view part)
{
    return text.size() >= part.size() && text.substr(text.size() - part.size()) == part;
}

// Letters a translation would change: Latin, CJK, kana, hangul, full-width forms.
bool HasLetters(std::string_view text)
{
    // Bytes are tested one at a time. This works because UTF-8 continuation bytes lie in 80..BF
    // and so match neither the Latin letters nor the lead bytes below.
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
        // Lead bytes of U+2E80 and above, except the punctuation blocks E2 80..E2 BF and
        // the ideographic space and marks of U+3000..U+303F.
        if (c >= 0xE3 && c <= 0xEF) {
            if (c == 0xE3 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80)
                continue;
            if (c == 0xEF && i + 2 < text.size() &&
                static_cast<unsigned char>(text[i + 1]) == 0xBC &&
                static_cast<unsigned char>(text[i + 2]) < 0xA1)
                continue; // full-width punctuation and digits
            return true;
        }
        if (c == 0xE2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xBA)
            return true; // CJK radicals
    }
    return false;
}

bool HasCjk(std::string_view text)
{
    // These lead bytes cover U+3000 to U+9FFF, so kana and CJK punctuation count too, but hangul
    // and full-width forms do not.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xE3 && b <= 0xE9;
    });
}

// Where the template's literals fall in `text`, the gaps between them captured.
bool Match(const Catalogue::Template& t, std::string_view text, size_t literal, size_t at,
           std::vector<std::string_view>& captures)
{
    // The last literal must end the text, and the gap before it must hold at least one byte. The
    // caller has already matched the first literal and starts with index 1.
    if (literal + 1 == t.literals.size()) {
        const std::string& last = t.literals.back();
        if (text.size() < at + 1 + last.size() || !EndsWith(text, last)) return false;
        captures.push_back(text.substr(at, text.size() - last.size() - at));
        return true;
    }
    const std::string& next = t.literals[literal];
    // Starting at `at` + 1 keeps each gap non-empty. If the rest does not fit after this
    // occurrence, its capture is dropped and the next occurrence is tried, so a captured part may
    // itself contain the literal.
    for (size_t from = at + 1; from + next.size() <= text.size(); ++from) {
        const size_t found = text.find(next, from);
        if (found == std::string_view::npos) return false;
        captures.push_back(text.substr(at, found - at));
        if (Match(t, text, literal + 1, found + next.size(), captures)) return true;
        captures.pop_back();
        from = found;
    }
    return false;
}

// "1234567" as "1,234,567".
std::string Grouped(std::string_view digits)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes wherever a multiple of three digits is left: for seven digits, before the
        // second and the fifth.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

const std::vector<std::string>& Localization::Languages()
{
    static const std::vector<std::string> all{"zh-Hans", "zh-Hant", "en"};
    return all;
}

std::string_view Localization::NativeName(std::string_view code)
{
    if (code == "zh-Hans") return "简体中文";
    if (code == "zh-Hant") return "繁體中文";
    if (code == "en") return "English";
    if (code == Pseudo) return "«Pseudo»";
    return code;
}

Localization::Localization(Engine& owner) : engine(&owner) {}

bool Localization::SetLanguage(std::string_view code)
{
    if (code == language) return true;
    // The source language needs no file, so it works even without an engine.
    if (code == Source) {
        Use(std::string(code), {});
        return true;
    }
    const bool known = code == Pseudo ||
                       std::find(Languages().begin(), Languages().end(), code) != Languages().end();
    if (!known || !engine) return false;
    // The pseudo language shares the English catalogue; its brackets are added later by Mark.
    const std::string file = code == Pseudo ? "Locale/en" : "Locale/" + std::string(code);
    const auto path = engine->GetResources().Find(file, {".mo"});
    if (!path) return false;
    const auto bytes = Resources::ReadFile(*path);
    auto read = bytes ? Catalogue::FromMo(*bytes) : std::nullopt;
    if (!read) return false;
    // Reached only after the file was read and parsed, so any failure above leaves the current
    // language in place.
    Use(std::string(code), std::move(*read));
    return true;
}

void Localization::Use(std::string code, Catalogue value)
{
    language = std::move(code);
    catalogue = std::move(value);
    // Remembered results came from the previous catalogue and would be wrong now.
    shown.clear();
}

std::string Localization::Shown(std::string_view text)
{
    if (language == Source || text.empty()) return std::string(text);
    const std::string key(text);
    if (const auto cached = shown.find(key); cached != shown.end()) return cached->second;
    // A text without a translation is shown as it is, and that outcome is remembered as well.
    std::string result = Translate(text, 0).value_or(key);
    // Texts with numbers in them keep changing; the memo starts over rather than grow.
    constexpr size_t MostRemembered = 4096;
    if (shown.size() >= MostRemembered) shown.clear();
    shown.emplace(key, result);
    return result;
}

std::string Localization::Mark(std::string text) const
{
    if (!IsPseudo()) return text;
    return std::string(Open) + text + std::string(Close);
}

bool Localization::Translates(std::string_view text) const
{
    // Asks Translate directly, because Shown hides a missing translation by returning the source
    // text.
    return language == Source || Translate(text, 0).has_value();
}

bool Localization::Marked(std::string_view text) const
{
    if (!IsPseudo()) return true;
    // Colour tags may stand outside the brackets, as Translate puts them around a translated inner
    // text, so they are removed before looking.
    const std::string plain = StripColorTags(text);
    if (StartsWith(plain, Open) && EndsWith(plain, Close)) return true;
    return !HasLetters(plain);
}

// "2040", "-12", "1.5万", "3.25亿": as the language writes amounts. Chinese counts in
// ten-thousands, English in thousands.
std::optional<std::string> Localization::Number(std::string_view text) const
{
    std::string_view sign;
    // At most one sign is taken, and it has to come before the currency: "-¥500" is an amount,
    // "¥-500" is not.
    for (std::string_view s : {"-", "+", "−"})
        if (StartsWith(text, s)) {
            sign = s;
            text.remove_prefix(s.size());
            break;
        }
    // ¥ stays in every language: it is the game's money, not the player's.
    std::string_view currency;
    if (StartsWith(text, "¥")) {
        currency = "¥";
        text.remove_prefix(currency.size());
    }
    const std::string lead = std::string(sign) + std::string(currency);
    int64_t unit = 1;
    std::string_view unitName;
    if (EndsWith(text, "万")) unit = 10000, unitName = "万";
    if (EndsWith(text, "亿")) unit = 100000000, unitName = "亿";
    text.remove_suffix(unitName.size());
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Refusing is not an error: Translate goes on to its other steps. "1.", ".5" and "1,234" are
    // refused here, as is a whole part longer than 12 digits.
    if (whole.empty() || whole.size() > 12 || !digits(whole) || !digits(fraction) ||
        (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    // Outside Latin languages the digits stay as they are and only the unit changes: "1.5万"
    // becomes "1.5萬".
    if (!Latin()) {
        if (unitName.empty()) return lead + std::string(text);
        return lead + std::string(text) + (unit == 10000 ? "萬" : "億");
    }
    if (unitName.empty())
        return lead + Grouped(std::string(whole)) +
               (fraction.empty() ? "" : "." + std::string(fraction));
    // The amount in thousands, millions or billions, with as many figures as it had.
    int64_t value = std::stoll(std::string(whole)) * unit;
    // Each decimal is worth a tenth of the one before, which avoids floating point. For "1.5万" the
    // whole part gives 10000 and the 5 adds 5 * 1000, so `value` is 15000.
    int64_t scale = unit;
    for (const char c : fraction) {
        scale /= 10;
        value += (c - '0') * scale;
    }
    struct Step {
        int64_t size;
        const char* name;
    };
    for (const Step step : {Step{1000000000, "B"}, Step{1000000, "M"}, Step{1000, "K"}}) {
        if (value < step.size) continue;
        // Counted in tenths of the step and cut off, not rounded: 12340 gives 123 tenths and
        // "12.3K". From 100 steps up the decimal is left out, so 123400 gives "123K".
        const int64_t tenths = value * 10 / step.size;
        std::string out = Grouped(std::to_string(tenths / 10));
        if (tenths % 10 != 0 && tenths < 1000) out += "." + std::to_string(tenths % 10);
        return lead + out + step.name;
    }
    return lead + std::to_string(value);
}

std::string Localization::GroupedAmounts(std::string_view text) const
{
    if (!Latin()) return std::string(text);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        // Digits right after a point are decimals and get no commas: "1234.5678" becomes
        // "1,234.5678".
        const bool fraction = i > 0 && text[i - 1] == '.';
        out += fraction ? std::string(text.substr(i, end - i)) : Grouped(text.substr(i, end - i));
        i = end;
    }
    return out;
}

std::optional<std::string> Localization::Translate(std::string_view text, int depth) const
{
    // An empty string is a translation, not a failure; otherwise a text ending in a newline would
    // fail as a whole when its last, empty line is translated.
    if (text.empty()) return std::string();
    // Amounts come before the catalogue, so an entry whose source is just a number is not
    // consulted.
    if (auto number = Number(text)) return number;
    if (const std::string* exact = catalogue.Exact(text)) return Mark(*exact);
    // Figures and signs alone ("2040 → 1760", "0/100"): each amount as the language writes it.
    if (!HasLetters(text)) return GroupedAmounts(text);
    // `depth` counts templates inside templates. At the limit only templates are skipped; the
    // other ways to translate a part still apply.
    if (depth < Deepest) {
        std::vector<std::string_view> captures;
        // The list runs from the longest literal text to the shortest, so the first usable
        // template is the most specific one. A template that matches but has an unusable part does
        // not end the search.
        for (const Catalogue::Template& t : catalogue.Templates()) {
            captures.clear();
            if (!StartsWith(text, t.literals.front())) continue;
            if (!Match(t, text, 1, t.literals.front().size(), captures)) continue;
            std::vector<std::string> parts;
            bool usable = true;
            for (const std::string_view capture : captures) {
                auto part = Translate(capture, depth + 1);
                // A part the catalogue does not know may be a name the player typed, but
                // not Chinese text: that is a sentence this template does not describe.
                if (!part && HasCjk(capture)) usable = false;
                parts.push_back(part ? std::move(*part) : std::string(capture));
            }
            if (!usable) continue;
            std::string out;
            const std::string& with = t.translation;
            for (size_t i = 0; i < with.size(); ++i) {
                if (i + 2 < with.size() && with[i] == '{' && with[i + 1] >= '0' &&
                    with[i + 1] <= '9' && with[i + 2] == '}') {
                    const int slot = with[i + 1] - '0';
                    // Parts are stored in the order of the source's gaps, so the number is looked
                    // up in `slots` first. With slots 1, 0 the text for "{0}" is parts[1]. A
                    // number the source does not have leaves nothing in the output.
                    const auto gap = std::find(t.slots.begin(), t.slots.end(), slot);
                    if (gap != t.slots.end())
                        out += parts[static_cast<size_t>(gap - t.slots.begin())];
                    i += 2;
                } else {
                    out += with[i];
                }
            }
            return Mark(std::move(out));
        }
    }
    // A text a screen coloured whole: its words translate inside the colour.
    if (StartsWith(text, "<color=") && EndsWith(text, "</color>")) {
        const size_t open = text.find('>');
        const std::string_view inner =
            text.substr(open + 1, text.size() - open - 1 - std::string_view("</color>").size());
        // Further tags inside mean the outer pair may not belong together, as in two coloured
        // words side by side, so such a text is not unwrapped.
        if (inner.find("<color") == std::string_view::npos &&
            inner.find("</color>") == std::string_view::npos)
            if (auto translated = Translate(inner, depth)) {
                std::string out(text.substr(0, open + 1));
                return out + *translated + "</color>";
            }
    }
    // Lines kept apart by the source (a help text's paragraphs) translate one by one.
    if (const size_t newline = text.find('\n'); newline != std::string_view::npos) {
        // Splits at the first newline and leaves the others to the recursive call. One line
        // without a translation makes the whole text count as untranslated.
        auto first = Translate(text.substr(0, newline), depth);
        auto rest = Translate(text.substr(newline + 1), depth);
        if (first && rest) return *first + "\n" + *rest;
    }
    return std::nullopt;
}

std::optional<std::string> Localization::FromLocales(const std::vector<std::string>& locales)
{
    for (std::string name : locales) {
        // Drops encoding and modifier, so "zh_TW.UTF-8" is compared as "zh-tw".
        name = name.substr(0, name.find_first_of(".@"));
        std::replace(name.begin(), name.end(), '_', '-');
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.empty() || lower == "c" || lower == "posix") continue;
        if (lower == "qps" || StartsWith(lower, "qps-")) return std::string(Pseudo);
        if (lower == "zh" || StartsWith(lower, "zh-")) {
            // A region with traditional script decides unless the name says "hans" itself: "zh-tw"
            // gives zh-Hant, "zh-cn" gives zh-Hans.
            const bool traditional = lower.find("hant") != std::string::npos || lower == "zh-tw" ||
                                     lower == "zh-hk" || lower == "zh-mo" ||
                                     StartsWith(lower, "zh-tw-") || StartsWith(lower, "zh-hk-") ||
                                     StartsWith(lower, "zh-mo-");
            const bool simplified = lower.find("hans") != std::string::npos;
            return std::string(traditional && !simplified ? "zh-Hant" : "zh-Hans");
        }
        // The first real locale settles the choice; a language without a catalogue, such as "fr",
        // gets English, and later entries are not looked at.
        return std::string("en");
    }
    return std::nullopt;
}

std::vector<std::string> Localization::SystemLocales()
{
    const auto get = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    // The first variable that is set and not empty wins.
    std::string locale = get("LC_ALL");
    if (locale.empty()) locale = get("LC_MESSAGES");
    if (locale.empty()) locale = get("LANG");
    std::vector<std::string> out;
    // gettext reads LANGUAGE, a list, only when a locale is set at all.
    const std::string list = get("LANGUAGE");
    if (!list.empty() && !locale.empty() && locale != "C" && locale != "POSIX") {
        size_t from = 0;
        // The last entry has no colon after it, so the end of the list stands in for one; empty
        // entries are skipped.
        while (from <= list.size()) {
            const size_t colon = std::min(list.find(':', from), list.size());
            if (colon > from) out.push_back(list.substr(from, colon - from));
            from = colon + 1;
        }
    }
    // Comes after the LANGUAGE entries, which take precedence. It may be empty, and FromLocales
    // passes over an empty name.
    out.push_back(locale);
    return out;
}

} // namespace engine
