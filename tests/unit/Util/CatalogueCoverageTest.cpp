// Every text the game shows has a translation in every language it ships: the prefabs'
// texts and placeholders, the tables' names and help texts, and the sentences of the
// model's reports and messages. A text added in Chinese without its translations fails
// here, named. The texts screens compose in code are covered where they are shown: the
// pseudo language's scripts (tests/e2e_language) fail on any that passes the catalogue by.

#include "Model/Report.h"
#include "Model/ReportKind.h"
#include "Model/Texts.h"

#include "engine/resources/XmlReader.h"
#include "engine/text/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each code is both the name of a .mo file under Locale and the language given to
// Localization::Use. Both tests loop over this list, so a language left out of it goes unchecked.
const char* const Languages[] = {"en", "zh-Hant"};

// A file that cannot be opened reads as an empty string and raises no failure here.
std::string ReadText(const fs::path& file)
{
    // Binary mode keeps the bytes as they are on disk, which matters because .mo catalogues are
    // not text.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// ADD_FAILURE is used because the fatal assertions return void and cannot stand in a function with
// a result. The test fails but goes on with an empty catalogue.
engine::Catalogue Load(const std::string& language)
{
    const std::string text =
        ReadText(fs::path(FORTYDAYS_GENERATED_RESOURCES) / "Locale" / (language + ".mo"));
    auto catalogue = engine::Catalogue::FromMo({text.begin(), text.end()});
    if (!catalogue) ADD_FAILURE() << "no catalogue for " << language;
    return catalogue ? std::move(*catalogue) : engine::Catalogue{};
}

// Walks the element and its children depth first. The set keeps a text used by several prefabs
// once.
void TextsOf(const engine::XmlElement& element, std::set<std::string>& out)
{
    const bool text = element.name == "Text" || element.name == "RichText";
    // Only the exact value "true" exempts a text from translation; with any other value, or no
    // attribute, the text is collected.
    const std::string* literal = element.Find("literal");
    if (text && !(literal && *literal == "true"))
        if (const std::string* value = element.Find("text")) out.insert(*value);
    if (element.name == "InputField")
        if (const std::string* value = element.Find("placeholder")) out.insert(*value);
    for (const engine::XmlElement& child : element.children)
        TextsOf(child, out);
}

// The columns of a table source named in `columns`, "\n" read as the line break it is.
void TableTexts(const fs::path& file, const std::vector<std::string>& columns,
                std::set<std::string>& out)
{
    std::istringstream in(ReadText(file));
    // Positions of the wanted columns, empty until the header is read. The first line that is
    // neither blank nor a # comment is taken as the header: with "Id", "Title", "Content" and both
    // texts wanted, this becomes {1, 2}.
    std::vector<size_t> wanted;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');)
            cells.push_back(cell);
        if (wanted.empty()) {
            for (const std::string& column : columns) {
                const auto at = std::find(cells.begin(), cells.end(), column);
                EXPECT_NE(at, cells.end()) << column << " in " << file;
                wanted.push_back(static_cast<size_t>(at - cells.begin()));
            }
            continue;
        }
        for (const size_t at : wanted) {
            // A row can have fewer cells than the header, because getline yields no last cell
            // after a trailing tab.
            if (at >= cells.size()) continue;
            std::string cell = cells[at];
            // Each round turns the two characters of a written "\n" into one line break, so the
            // cell shrinks and the loop ends.
            for (size_t nl; (nl = cell.find("\\n")) != std::string::npos;)
                cell.replace(nl, 2, "\n");
            out.insert(cell);
        }
    }
}

std::set<std::string> ShownTexts()
{
    std::set<std::string> texts;
    const fs::path resources(FORTYDAYS_SOURCE_RESOURCES);
    for (const auto& entry : fs::recursive_directory_iterator(resources))
        if (entry.path().extension() == ".xml")
            TextsOf(engine::XmlReader::Read(ReadText(entry.path())), texts);
    // Goods' names are kept apart first, because they are shown on their own and also fill the
    // report sentences below.
    std::set<std::string> goods;
    TableTexts(resources / "TableSources" / "item_tbitem.tsv", {"Name"}, goods);
    TableTexts(resources / "TableSources" / "common_tbpopup.tsv", {"Title", "Content"}, texts);
    texts.insert(goods.begin(), goods.end());
    for (int32_t kind = 0; kind < Model::ReportKindCount; ++kind)
        for (const std::string& good : goods)
            for (const int32_t amount : {0, 3}) {
                const auto report =
                    Model::Report::Of(static_cast<Model::ReportKind>(kind), 1, amount);
                if (report.KindOf() != Model::ReportKind::TEXT)
                    texts.insert(Model::Texts::Sentence(report, good));
            }
    texts.insert(std::string(Model::Texts::ReportTitle));
    // Runs over the enum's numbers from 0 to SEIZED inclusive. A message placed after SEIZED is
    // not checked until this bound moves.
    for (int message = 0; message <= static_cast<int>(Model::Message::SEIZED); ++message) {
        texts.insert(std::string(Model::Texts::MessageTitle(static_cast<Model::Message>(message))));
        texts.insert(std::string(Model::Texts::MessageText(static_cast<Model::Message>(message))));
    }
    texts.erase("");
    return texts;
}

bool Chinese(const std::string& text)
{
    // Bytes E3 to E9 lead the three-byte UTF-8 characters U+3000 to U+9FFF, and continuation bytes
    // end at BF, so they cannot match. 中 is E4 B8 AD and counts; é is C3 A9 and does not. The cast
    // is needed where char is signed, as E4 would compare as a negative number.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xE3 && b <= 0xE9;
    });
}

TEST(CatalogueCoverage, EveryShownTextHasATranslationInEveryLanguage)
{
    const std::set<std::string> texts = ShownTexts();
    // With few or no texts the loops below would find nothing missing and pass, so a floor is set
    // first.
    ASSERT_GT(texts.size(), 150u) << "the resources were not found";
    for (const char* language : Languages) {
        // A fresh object for each language keeps one catalogue's translations from hiding a gap in
        // the next.
        engine::Localization localization;
        localization.Use(language, Load(language));
        std::string missing;
        for (const std::string& text : texts)
            if (Chinese(text) && !localization.Translates(text)) missing += "\n  " + text;
        EXPECT_TRUE(missing.empty()) << language << " lacks:" << missing;
    }
}

// A translation that drops a part, or names one its source has not, shows the wrong number.
TEST(CatalogueCoverage, EveryTemplatesTranslationPlacesTheSourcesParts)
{
    for (const char* language : Languages) {
        const engine::Catalogue catalogue = Load(language);
        // An empty list would let the loop below pass without comparing anything.
        ASSERT_FALSE(catalogue.Templates().empty()) << language;
        for (const engine::Catalogue::Template& t : catalogue.Templates()) {
            // Sets are compared, so a translation may reorder or repeat its parts: "{1} / {0}"
            // matches slots 0 and 1.
            const std::set<int> source(t.slots.begin(), t.slots.end());
            std::set<int> placed;
            // Adding to i avoids the unsigned wrap that size() - 2 would give for a translation
            // shorter than two bytes. Only one-digit parts are seen: "{0}" places 0, while "{10}"
            // places nothing.
            for (size_t i = 0; i + 2 < t.translation.size(); ++i)
                if (t.translation[i] == '{' && t.translation[i + 2] == '}' &&
                    t.translation[i + 1] >= '0' && t.translation[i + 1] <= '9')
                    placed.insert(t.translation[i + 1] - '0');
            EXPECT_EQ(placed, source) << language << ": " << t.translation;
        }
    }
}

} // namespace
