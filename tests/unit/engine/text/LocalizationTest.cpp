/*
 * Checks how displayed Chinese texts become texts of the chosen language: Use() sets a language
 * with its catalogue, and Shown() then translates by whole entries, by patterns with placeholders
 * and by the number style of that language. Most tests use a small catalogue built in code or an
 * empty one, and the last reads the compiled files. Use() replaces the language set before, so the
 * order of calls inside a test decides which rules a check sees.
 */
#include "engine/text/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::Catalogue;
using engine::Localization;

// Written by hand so that the expected sentences do not change with the real translations. It is
// returned by value, so each Use() gets its own catalogue.
Catalogue Small()
{
    Catalogue c;
    c.Add("银行", "Bank");
    c.Add("手机贴膜", "Screen guards");
    c.Add("第{0}/{1}天", "Day {0}/{1}");
    c.Add("第{0}天", "Day {0}");
    c.Add("市场上的<color=red>{0}</color>供不应求！",
          "The market can't get enough <color=red>{0}</color>!");
    c.Add("{0} {1}件 × ¥{2}，付 ¥{3}", "{0} {1} × ¥{2}, paid ¥{3}");
    // The placeholders change order in English: {0} is the day and {1} the debt, so parts must be
    // placed by number, not by position.
    c.Add("欠款涨得比身家快：照这样，第{0}天要欠 ¥{1}", "You'll owe ¥{1} by day {0}");
    c.Add("存档失败，{0}没有保存", "Saving failed: {0} not saved");
    // Lets a part be a pattern of its own: the text put into the {0} of the saving message splits
    // here into two names, which are translated one by one.
    c.Add("{0}和{1}", "{0} and {1}");
    c.Add("成绩", "scores");
    c.Add("设置", "settings");
    c.Add("第一行", "Line one");
    c.Add("第二行", "Line two");
    c.Add("空的", ""); // untranslated in the file: no entry
    return c;
}

struct Case {
    const char* source;
    const char* english;
};

TEST(Localization, ComposedTextsTranslateAsWholeSentencesWithTheirPartsInPlace)
{
    Localization texts;
    texts.Use("en", Small());
    // Letters such as Ann may stand untranslated in a sentence, but one unknown Chinese part makes
    // the whole sentence stay Chinese. Numbers inside a sentence are converted as well: 22.6万 is
    // 226,000 and shows as 226K.
    const Case cases[] = {
        {"银行", "Bank"},
        {"第3/40天", "Day 3/40"},
        {"第12天", "Day 12"},
        {"市场上的<color=red>手机贴膜</color>供不应求！",
         "The market can't get enough <color=red>Screen guards</color>!"},
        // The parameters change places, numbers are grouped the English way.
        {"欠款涨得比身家快：照这样，第40天要欠 ¥22.6万", "You'll owe ¥226K by day 40"},
        {"手机贴膜 10件 × ¥1400，付 ¥14000", "Screen guards 10 × ¥1,400, paid ¥14,000"},
        // A part that is itself a composed text.
        {"存档失败，成绩和设置没有保存", "Saving failed: scores and settings not saved"},
        {"第一行\n第二行", "Line one\nLine two"},
        {"<color=#1F7A4A>银行</color>", "<color=#1F7A4A>Bank</color>"},
        // A name the player typed stays as typed inside a sentence.
        {"第Ann天", "Day Ann"},
        // Chinese the catalogue does not know is left alone, not half translated.
        {"存档失败，天气没有保存", "存档失败，天气没有保存"},
        {"没有的句子", "没有的句子"},
        {"空的", "空的"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts.Shown(c.source), c.english) << c.source;
}

TEST(Localization, NumbersAreWrittenAsEachLanguageWritesThem)
{
    Localization texts;
    // 万 is ten thousand and 亿 a hundred million, so 123.4万 is 1,234,000 and shows as 1.2M, while
    // 12亿 is 1.2 billion. Forms that are not plain numbers, such as 1.2.3 or a percentage, pass
    // through unchanged.
    const Case english[] = {
        {"2040", "2,040"},  {"-1234567", "-1,234,567"}, {"999", "999"},     {"1.5万", "15K"},
        {"22.6万", "226K"}, {"123.4万", "1.2M"},        {"3.25亿", "325M"}, {"12亿", "1.2B"},
        {"−5", "−5"},       {"2.0%", "2.0%"},           {"1.2.3", "1.2.3"},
    };
    // The empty catalogue shows that number formatting needs no entries.
    texts.Use("en", {});
    for (const Case& c : english)
        EXPECT_EQ(texts.Shown(c.source), c.english) << c.source;
    // Traditional Chinese keeps the digits ungrouped and the unit's size; only the unit's
    // character changes.
    texts.Use("zh-Hant", {});
    EXPECT_EQ(texts.Shown("2040"), "2040");
    EXPECT_EQ(texts.Shown("1.5万"), "1.5萬");
    EXPECT_EQ(texts.Shown("3.25亿"), "3.25億");
    EXPECT_EQ(texts.Shown("¥22.6万"), "¥22.6萬");
    // The pseudo language writes numbers the English way and puts no marks around them.
    texts.Use(std::string(Localization::Pseudo), {});
    EXPECT_EQ(texts.Shown("1.5万"), "15K");
    texts.Use("zh-Hans", {});
    EXPECT_EQ(texts.Shown("1.5万"), "1.5万");
}

TEST(Localization, ThePseudoLanguageMarksEveryTranslationSoAnUnmarkedTextStandsOut)
{
    Localization texts;
    texts.Use(std::string(Localization::Pseudo), Small());
    EXPECT_EQ(texts.Shown("银行"), "«Bank»");
    EXPECT_EQ(texts.Shown("第3天"), "«Day 3»");
    // The marks go inside the colour tags, so the tags still enclose the whole text.
    EXPECT_EQ(texts.Shown("<color=red>银行</color>"), "<color=red>«Bank»</color>");
    EXPECT_TRUE(texts.Marked(texts.Shown("银行")));
    EXPECT_TRUE(texts.Marked(texts.Shown("<color=red>银行</color>")));
    // Numbers and signs have no words to translate, so they count as marked without any marks.
    EXPECT_TRUE(texts.Marked("2,040"));
    EXPECT_TRUE(texts.Marked("−¥550 ∞ 10/100 2.0%"));
    EXPECT_FALSE(texts.Marked(texts.Shown("没有的句子")));
    EXPECT_FALSE(texts.Marked("Bank"));
    // One marked part does not cover the rest: the Chinese after it makes the whole text count as
    // unmarked.
    EXPECT_FALSE(texts.Marked("«Bank» 银行"));
    texts.Use("en", Small());
    EXPECT_TRUE(texts.Marked("没有的句子")); // only the pseudo language marks
}

TEST(Localization, TheSystemsLocaleNamesPickTheLanguage)
{
    struct Pick {
        std::vector<std::string> locales;
        std::optional<std::string> language;
    };
    // A script name outranks the region: zh-Hans-HK is simplified, although HK alone gives
    // traditional. Encoding and modifier, as in .UTF-8@stroke, play no part. C, POSIX and empty
    // names choose nothing, so the list is read on, and with no name left the result is nullopt.
    const Pick picks[] = {
        {{"zh_CN.UTF-8"}, "zh-Hans"},
        {{"zh_SG"}, "zh-Hans"},
        {{"zh"}, "zh-Hans"},
        {{"zh_TW.UTF-8"}, "zh-Hant"},
        {{"zh_HK.UTF-8@stroke"}, "zh-Hant"},
        {{"zh-Hant-HK"}, "zh-Hant"},
        {{"zh-Hans-HK"}, "zh-Hans"},
        {{"en_GB.UTF-8"}, "en"},
        {{"de-DE", "zh-CN"}, "en"}, // the first the list names wins, read as English
        {{"C.UTF-8", "zh-TW"}, "zh-Hant"},
        {{"POSIX"}, std::nullopt},
        {{""}, std::nullopt},
        {{}, std::nullopt},
        {{"qps"}, "qps"},
    };
    for (const Pick& p : picks)
        EXPECT_EQ(Localization::FromLocales(p.locales), p.language)
            << (p.locales.empty() ? "(none)" : p.locales.front());
}

// The catalogues the build compiles with msgfmt read back whole.
TEST(Localization, ReadsTheCompiledCatalogues)
{
    for (const char* language : {"en", "zh-Hant"}) {
        const auto file = std::filesystem::path(FORTYDAYS_GENERATED_RESOURCES) / "Locale" /
                          (std::string(language) + ".mo");
        // Binary mode keeps the bytes exactly as they are in the file, which the offsets of a
        // compiled catalogue depend on.
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const auto catalogue = Catalogue::FromMo(bytes);
        // ASSERT, because the optional is dereferenced from the next line on.
        ASSERT_TRUE(catalogue) << file;
        EXPECT_GT(catalogue->Size(), 100u) << file;
        ASSERT_NE(catalogue->Exact("银行"), nullptr);
        EXPECT_EQ(*catalogue->Exact("银行"), std::string(language) == "en" ? "Bank" : "銀行");
        // Damaged files are refused, never read past their end.
        for (size_t cut : {size_t{0}, size_t{7}, size_t{27}, bytes.size() / 2})
            EXPECT_FALSE(Catalogue::FromMo({bytes.begin(), bytes.begin() + static_cast<long>(cut)}))
                << cut;
    }
}

} // namespace
