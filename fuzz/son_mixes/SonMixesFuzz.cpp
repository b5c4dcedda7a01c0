// The one-pass reader against the lexer, parser and conversion on texts in the writer's
// form that mix the kinds of container: lists, dictionaries and data classes, each closed
// by a type name that is often its own, often one of another kind (a dictionary naming a
// list type, a list naming a class), sometimes none that is registered, with objects of
// every class and values of every kind inside. Bytes that begin like a Son container are
// read as they are; any other bytes are a recipe for such a text.
//
// Checked on each text:
// - where the one-pass reader gives a value, the full reader gives the same value and logs
//   nothing;
// - where every type name in the text is registered and every "FullName" entry is a tag,
//   the two agree on whether the text reads at all: both read it, or both refuse it;
// - nothing crashes, hangs or leaks.
#include "Son/Core/CanonicalReader.h"
#include "Son/Core/ClassType.h"
#include "Son/Core/DictType.h"
#include "Son/Core/ListType.h"
#include "Son/Core/OrderedMap.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Core/Util.h"
#include "Son/Core/WriteError.h"
#include "Son/Core/Writer.h"
#include "Son/SonScript/SonUtility.h"
#include "engine/core/Log.h"

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace {

size_t logged = 0;

using AnyList = std::vector<std::any>;
using IntList = std::vector<int32_t>;
using BoardList = std::vector<std::shared_ptr<ActorList>>;
using IntMap = Son::OrderedMap<std::string, int32_t>;
using BoardMap = Son::OrderedMap<std::string, std::shared_ptr<ActorList>>;

// A class of every kind of field: a number, a value of any kind, a list of records, a text.
struct Holder {
    int32_t Count = 0;
    std::any Any;
    std::shared_ptr<ActorList> Board;
    std::string Label;
    double Ratio = 0.0;
};

struct Empty {};

[[maybe_unused]] const bool typesRegistered = [] {
    Son::ListType<AnyList>::Register("Fuzz.List<any>");
    Son::ListType<IntList>::Register("Fuzz.List<int>");
    Son::ListType<BoardList>::Register("Fuzz.List<List<Actor>>");
    Son::DictType<IntMap>::Register("Fuzz.Dictionary<string,int>");
    Son::DictType<BoardMap>::Register("Fuzz.Dictionary<string,List<Actor>>");
    Son::ClassType<Holder>("Fuzz.Holder")
        .Field<&Holder::Count>("Count")
        .Field<&Holder::Any>("Any")
        .Field<&Holder::Board>("Board")
        .Field<&Holder::Label>("Label")
        .Field<&Holder::Ratio>("Ratio")
        .Register();
    Son::ClassType<Empty>("Fuzz.Empty").Register();
    return true;
}();

// What the elements or values of a registered container are, for the containers whose
// registration does not say: "" for values of any kind.
struct Contents {
    std::string_view type;
    std::string_view element;
};
constexpr std::array<Contents, 12> Known = {{
    {"List<Actor>", "Actor"},
    {"List<SavedGood>", "SavedGood"},
    {"List<SavedReport>", "SavedReport"},
    {"List<SavedPriceRange>", "SavedPriceRange"},
    {"List<SavedJournalEntry>", "SavedJournalEntry"},
    {"Fuzz.List<any>", ""},
    {"Fuzz.List<int>", "int"},
    {"Fuzz.List<List<Actor>>", "List<Actor>"},
    {"Dictionary<string,any>", ""},
    {"Fuzz.Dictionary<string,int>", "int"},
    {"Fuzz.Dictionary<string,List<Actor>>", "List<Actor>"},
    {"Fuzz.Holder", ""},
}};
// Every type name a tag may carry: the registered ones above and classes, and names no
// type has.
constexpr std::array<std::string_view, 17> Names = {
    "List<Actor>",
    "List<SavedGood>",
    "List<SavedReport>",
    "Fuzz.List<any>",
    "Fuzz.List<int>",
    "Fuzz.List<List<Actor>>",
    "Dictionary<string,any>",
    "Fuzz.Dictionary<string,int>",
    "Fuzz.Dictionary<string,List<Actor>>",
    "Actor",
    "SavedGood",
    "SavedReport",
    "Fuzz.Holder",
    "Fuzz.Empty",
    "SavedPriceRange",
    "List<Nobody>",
    "x",
};
constexpr size_t Unregistered = 2; // the last names
constexpr std::array<std::string_view, 16> Integers = {
    "0",           "-0",          "7",        "-35",
    "007",         "9999999",     "12345678", "2147483647",
    "-2147483648", "2147483648",  "3.0",      "1.00000001",
    "16777217.5",  "-2147483649", "1.5",      "9223372036854775807",
};
constexpr std::array<std::string_view, 10> Fractions = {
    "0.5",
    "-0.25",
    "2.5",
    "0.1",
    "123456.789",
    "-",
    "1.",
    "0.000000000000000000000000000000000000000000001",
    "340282356779733661637539395458142568448",
    "100000000000000000000",
};
constexpr std::array<std::string_view, 12> Texts = {
    "",         "a",     "张三😀", "a\\\"b", "\\\\",  "\\0",
    "FullName", "Score", "Name",  "Count",  "Board", "Sc\\ore",
};

void Check(bool condition)
{
    if (!condition) std::abort();
}

// The bytes as a recipe: each choice takes one, and an exhausted recipe chooses 0, which
// always leads to the shortest way on, so that every text ends.
class Recipe {
public:
    explicit Recipe(std::string_view bytes) : bytes(bytes) {}

    size_t Choose(size_t count)
    {
        if (at >= bytes.size()) return 0;
        return static_cast<unsigned char>(bytes[at++]) % count;
    }
    bool Left() const { return at < bytes.size(); }

private:
    std::string_view bytes;
    size_t at = 0;
};

class Maker {
public:
    explicit Maker(std::string_view bytes) : recipe(bytes) {}

    std::string Make()
    {
        Value("", 0);
        return std::move(text);
    }
    // Whether every type name written is registered and every "FullName" entry a tag.
    bool Decided() const { return decided; }

private:
    static constexpr int MaxDepth = 8;

    // A value for a slot of `type` ("" for any, "int", or a registered name): mostly one
    // that fits, sometimes any value at all.
    void Value(std::string_view type, int depth)
    {
        const bool fitting = !type.empty() && recipe.Choose(8) != 0;
        if (fitting) {
            Fitting(type, depth);
            return;
        }
        switch (depth >= MaxDepth ? recipe.Choose(4) : recipe.Choose(8)) {
        case 0: Pick(Integers); break;
        case 1: Pick(Fractions); break;
        case 2: Quoted(Texts[recipe.Choose(Texts.size())]); break;
        case 3: text += std::array{"true", "false", "null"}[recipe.Choose(3)]; break;
        case 4: List("", depth); break;
        case 5: Dict("", depth); break;
        default: Object(ClassName(), depth); break;
        }
    }

    void Fitting(std::string_view type, int depth)
    {
        if (type == "int") {
            Pick(Integers);
            return;
        }
        const Son::SonType* registered = Son::TypeRegistry::Ins().Find(type);
        if (registered == nullptr || depth >= MaxDepth) {
            text += "null";
            return;
        }
        switch (registered->Kind) {
        case Son::TypeKind::List: List(type, depth); break;
        case Son::TypeKind::Dict: Dict(type, depth); break;
        case Son::TypeKind::Class: Object(type, depth); break;
        }
    }

    // list = "[" { value ", " } type-name "]"
    void List(std::string_view type, int depth)
    {
        text += '[';
        const std::string_view element = ElementOf(type);
        while (recipe.Left() && recipe.Choose(3) != 0) {
            Value(element, depth + 1);
            text += recipe.Choose(4) == 0 ? "," : ", ";
        }
        Quoted(Tag(type));
        text += ']';
    }

    // dict = "{" { string ":" value "," } "\"FullName\":" type-name "}"
    void Dict(std::string_view type, int depth)
    {
        text += '{';
        const std::string_view value = ElementOf(type);
        while (recipe.Left() && recipe.Choose(3) != 0) {
            Key();
            Value(value, depth + 1);
            text += ',';
        }
        text += "\"FullName\":";
        Quoted(Tag(type));
        text += '}';
    }

    // A data class's fields in order, each with a value of its own type where it can be
    // told (a number, a text, a registered container); now and then one left out, one
    // given twice or an extra entry.
    void Object(std::string_view type, int depth)
    {
        const Son::SonType* registered = Son::TypeRegistry::Ins().Find(type);
        text += '{';
        if (registered != nullptr && registered->Kind == Son::TypeKind::Class) {
            std::any sample = registered->Create();
            const void* object = registered->Object(sample);
            for (const Son::SonField& field : registered->Fields) {
                const size_t shape = recipe.Choose(16);
                if (shape == 1) continue;
                for (int times = shape == 2 ? 2 : 1; times > 0; --times) {
                    text += field.Prefix;
                    Value(SlotType(field.Get(object)), depth + 1);
                    text += ',';
                }
                if (shape == 3) {
                    Key();
                    Value("", depth + 1);
                    text += ',';
                }
            }
        }
        text += "\"FullName\":";
        Quoted(Tag(type));
        text += '}';
    }

    // What a field holding `value` takes: "int" or the registered name of its type; ""
    // for any other.
    static std::string_view SlotType(const std::any& value)
    {
        if (value.type() == typeid(int32_t)) return "int";
        if (const Son::SonType* type = Son::TypeRegistry::Ins().Find(std::type_index(value.type())))
            return type->FullName;
        return "";
    }

    static std::string_view ElementOf(std::string_view type)
    {
        for (const Contents& known : Known)
            if (known.type == type) return known.element;
        return "";
    }

    // The tag closing a container of `type`: mostly its own name, else any other.
    std::string_view Tag(std::string_view type)
    {
        if (!type.empty() && recipe.Choose(4) != 0) return type;
        const size_t pick = recipe.Choose(Names.size());
        if (pick >= Names.size() - Unregistered) decided = false;
        return Names[pick];
    }

    // An entry's key and colon. A key "FullName" before the tag is a second tag, which the
    // one-pass reader leaves to the full reader.
    void Key()
    {
        const std::string_view key = Texts[recipe.Choose(Texts.size())];
        if (key == "FullName") decided = false;
        Quoted(key);
        text += ':';
    }

    std::string_view ClassName()
    {
        constexpr std::array<std::string_view, 5> classes = {"Actor", "Fuzz.Holder", "SavedGood",
                                                             "Fuzz.Empty", "SavedReport"};
        return classes[recipe.Choose(classes.size())];
    }

    template <size_t N> void Pick(const std::array<std::string_view, N>& choices)
    {
        text += choices[recipe.Choose(N)];
    }

    // `literal` is as it stands between the quotes.
    void Quoted(std::string_view literal)
    {
        text += '"';
        text += literal;
        text += '"';
    }

    Recipe recipe;
    std::string text;
    bool decided = true;
};

// The value's text, or nothing for a value Son has no text for.
std::optional<std::string> Written(const std::any& value)
{
    try {
        return Son::Util::ToSon(value);
    } catch (const Son::WriteError&) {
        return std::nullopt;
    }
}

void CheckAgreement(std::string_view text, bool decided)
{
    const auto fast = Son::CanonicalReader::Read(text);
    logged = 0;
    const std::any full = SonUtility::ReadWithParser(text);
    if (fast) Check(logged == 0 && Written(*fast) == Written(full));
    if (decided) Check(fast.has_value() == (logged == 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const bool quiet = [] {
        engine::SetLogSink([](engine::LogSeverity, std::string_view) { ++logged; });
        return true;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && (bytes[0] == '[' || bytes[0] == '{')) {
        CheckAgreement(bytes, false);
        return 0;
    }
    Maker maker(bytes);
    const std::string text = maker.Make();
    CheckAgreement(text, maker.Decided());
    return 0;
}
