// Every text the game draws must read at 4.5:1 or better against what lies behind it.
// The prefabs are read as files, each object that stands on a prefab laid over it as the
// game builds it: for each text widget, the background is the nearest
// image at or above it (see-through images are blended onto the next one down), and
// the text's colour, the colour tags in its text included, is blended onto that. The
// colours the screens write from code are checked against the backgrounds they land on.
// Each text is checked as every language shows it.

#include "engine/render/TextLayout.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/resources/XmlReader.h"
#include "engine/text/Localization.h"

#include <gtest/gtest.h>

#include <iostream>
#include <iterator>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

std::optional<Rgba> ParseHex(std::string_view text)
{
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return {};
    const auto byte = [&](size_t at) {
        return std::stoi(std::string(text.substr(at, 2)), nullptr, 16) / 255.0;
    };
    return Rgba{byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0};
}

Rgba Over(const Rgba& top, const Rgba& under)
{
    const double a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a), 1};
}

double Luminance(const Rgba& c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const Rgba& a, const Rgba& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgba FromEngine(engine::Color c)
{
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0};
}

// The screens' own window colour stands behind anything that has no image above it.
const Rgba Screen = *ParseHex("#F4EEE3");

const engine::XmlElement* Child(const engine::XmlElement& e, std::string_view name)
{
    for (const engine::XmlElement& c : e.children)
        if (c.name == name) return &c;
    return nullptr;
}

std::string Attribute(const engine::XmlElement& e, std::string_view key, const char* otherwise)
{
    const std::string* value = e.Find(key);
    return value ? *value : otherwise;
}

// The colour drawn behind the innermost object of `path`: its own image or the nearest
// one above it, with see-through images blended onto what lies under them.
Rgba BackgroundOf(const std::vector<const engine::XmlElement*>& path)
{
    std::vector<Rgba> layers;
    for (auto o = path.rbegin(); o != path.rend(); ++o) {
        const engine::XmlElement* image = Child(**o, "Image");
        if (!image || image->Find("picture")) continue;
        const auto colour = ParseHex(Attribute(*image, "color", "#FFFFFF"));
        if (!colour || colour->a == 0) continue;
        layers.push_back(*colour);
        if (colour->a >= 1) break;
    }
    Rgba under = Screen;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        under = Over(*it, under);
    return under;
}

struct Finding {
    std::string where;
    double ratio;
};

void CheckText(const std::string& where, engine::Color base, const std::string& text,
               const Rgba& background, std::vector<Finding>& low, double& lowest)
{
    for (const engine::TextSpan& span : engine::ParseColorTags(text, base, true)) {
        const double ratio = Contrast(Over(FromEngine(span.color), background), background);
        lowest = std::min(lowest, ratio);
        if (ratio < 4.5) low.push_back({where + " \"" + span.text + "\"", ratio});
    }
}

// The text in every language the game ships: a translation may colour its words
// otherwise than the source does.
std::vector<std::pair<std::string, std::string>> InEveryLanguage(const std::string& text)
{
    static const std::vector<std::pair<std::string, engine::Catalogue>> catalogues = [] {
        std::vector<std::pair<std::string, engine::Catalogue>> read;
        for (const char* language : {"en", "zh-Hant"}) {
            std::ifstream in(std::filesystem::path(FORTYDAYS_GENERATED_RESOURCES) / "Locale" /
                                 (std::string(language) + ".mo"),
                             std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            auto catalogue = engine::Catalogue::FromMo(bytes);
            EXPECT_TRUE(catalogue) << language;
            if (catalogue) read.emplace_back(language, std::move(*catalogue));
        }
        return read;
    }();
    std::vector<std::pair<std::string, std::string>> shown{{"", text}};
    for (const auto& [language, catalogue] : catalogues) {
        engine::Localization localization;
        localization.Use(language, catalogue);
        shown.emplace_back(" [" + language + "]", localization.Shown(text));
    }
    return shown;
}

struct Tally {
    std::vector<Finding> low;
    double lowest = 100;
    int texts = 0;
};

engine::Color ToEngine(const Rgba& c)
{
    const auto byte = [](double v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void CheckObject(const std::string& prefab, std::vector<const engine::XmlElement*>& path,
                 Tally& tally)
{
    const engine::XmlElement& object = *path.back();
    const Rgba background = BackgroundOf(path);
    const std::string where = prefab + "/" + Attribute(object, "name", "?");
    for (const char* kind : {"Text", "RichText"})
        if (const engine::XmlElement* text = Child(object, kind)) {
            const auto colour = ParseHex(Attribute(*text, "color", "#323232"));
            ASSERT_TRUE(colour) << where;
            for (const auto& [language, shown] : InEveryLanguage(Attribute(*text, "text", "x")))
                CheckText(where + language, ToEngine(*colour), shown, background, tally.low,
                          tally.lowest);
            ++tally.texts;
        }
    if (const engine::XmlElement* field = Child(object, "InputField"))
        for (const auto& [attribute, otherwise] :
             {std::pair{"textColor", "#323232"}, std::pair{"placeholderColor", "#969696"}}) {
            const auto colour = ParseHex(Attribute(*field, attribute, otherwise));
            ASSERT_TRUE(colour) << where;
            const double ratio = Contrast(Over(*colour, background), background);
            tally.lowest = std::min(tally.lowest, ratio);
            if (ratio < 4.5) tally.low.push_back({where + " " + attribute, ratio});
            ++tally.texts;
        }
    for (const engine::XmlElement& child : object.children)
        if (child.name == "Object") {
            path.push_back(&child);
            CheckObject(prefab, path, tally);
            path.pop_back();
        }
}

engine::XmlElement ReadPrefab(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return engine::XmlReader::Read(text.str());
}

// The element as the game builds it: every object standing on a prefab becomes that
// prefab's tree with the object laid over it.
engine::XmlElement Expanded(const engine::XmlElement& element)
{
    engine::XmlElement result = element;
    if (const std::string* prefab = element.Find("prefab")) {
        result = Expanded(
            ReadPrefab(std::filesystem::path(FORTYDAYS_SOURCE_RESOURCES) / (*prefab + ".xml")));
        engine::LayOver(result, element);
    }
    for (engine::XmlElement& child : result.children)
        child = Expanded(child);
    return result;
}

void CheckPrefab(const std::filesystem::path& file, Tally& tally)
{
    const engine::XmlElement root = Expanded(ReadPrefab(file));
    std::vector<const engine::XmlElement*> path{&root};
    CheckObject(file.stem().string(), path, tally);
}

std::string Report(const std::vector<Finding>& low)
{
    std::ostringstream out;
    for (const Finding& f : low)
        out << "  " << f.where << ": " << f.ratio << ":1\n";
    return out.str();
}

TEST(PrefabContrast, EveryTextReadsAtFourAndAHalfToOne)
{
    Tally tally;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(FORTYDAYS_SOURCE_RESOURCES) / "UIPrefabs"))
        if (entry.path().extension() == ".xml") CheckPrefab(entry.path(), tally);
    EXPECT_GT(tally.texts, 100) << "the prefabs were not found";
    EXPECT_TRUE(tally.low.empty()) << "texts below 4.5:1:\n" << Report(tally.low);
    std::cout << "lowest contrast of " << tally.texts << " texts: " << tally.lowest << ":1\n";
}

// Colours the screens write from code, on the backgrounds they are written over: gains
// and losses on rows and cards, the reports' red in the confirm dialog and the journal.
TEST(PrefabContrast, ColoursWrittenByTheScreensRead)
{
    struct Pair {
        const char* where;
        const char* text;
        const char* background;
    };
    const Pair pairs[] = {
        {"gain on a row", "<color=#1F7A4A>+6</color>", "#FFFFFF"},
        {"loss on a row", "<color=#A63A25>−6</color>", "#FFFFFF"},
        {"gain in the trade preview", "<color=#1F7A4A>¥400</color>", "#FBF6EF"},
        {"loss in the trade preview", "<color=#A63A25>¥100</color>", "#FBF6EF"},
        {"a report's red in a dialog", "<color=red>5</color>", "#FFFFFF"},
        {"good news as a report's delta", "<color=#1F7A4A>现金 +50</color>", "#FFFFFF"},
        {"bad news as a report's delta", "<color=#A63A25>健康 −5</color>", "#FFFFFF"},
        {"a dimmed cargo row's name", "<color=#6E6358>手机贴膜</color>", "#F6EFE6"},
        {"the new row of the leaderboard", "<color=#8F5A1E>123</color>", "#FBEFD5"},
    };
    std::vector<Finding> low;
    double lowest = 100;
    for (const Pair& p : pairs)
        for (const auto& [language, shown] : InEveryLanguage(p.text))
            CheckText(p.where + language, engine::Color{43, 38, 34, 255}, shown,
                      *ParseHex(p.background), low, lowest);
    EXPECT_TRUE(low.empty()) << Report(low);
}

} // namespace
