// The save store with a leaderboard of 10,000 entries, written to text and read back into
// the same typed values, by Son and by two JSON libraries; simdjson reads the same JSON as
// the limit of parse speed on this machine, and a copy of Son's text with memcpy is the
// limit of the memory's bandwidth. Bytes/s counts each format's own text; items/s counts
// leaderboard entries, which compares the same work across formats.
//
// The store is laid out as the game writes it (the leaderboard, then the two switches),
// its names as players type them (bench/common/PlayerNames.h) and its scores spread as
// finished games end, in debt or ahead. Every reader makes the same objects the same way:
// the list with make_shared, each entry in one Son::Arena per read (as Son's own reader
// lays a leaderboard out), the name in the entry's std::string.
#include "PlayerNames.h"

#include "Son/Core/Arena.h"
#include "Son/SonScript/SonUtility.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#ifdef FORTYDAYS_BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// MakeStore builds this many entries and Count multiplies by the same constant, so items per
// second stays right when the size is changed here.
constexpr int Entries = 10000;

// A finished game's score: a third end in debt (down to the loan's quarter million),
// the rest ahead by anything from a thousand to a few million, fewer the more.
int32_t FinishedScore(std::mt19937_64& random)
{
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
        return -std::uniform_int_distribution<int32_t>(1000, 260000)(random);
    const double exponent = std::uniform_real_distribution<double>(3, 6.7)(random);
    return static_cast<int32_t>(std::pow(10.0, exponent));
}

std::shared_ptr<SaveMap> MakeStore()
{
    bench::PlayerNames names(12345);
    std::mt19937_64 random(12345);
    auto list = std::make_shared<ActorList>();
    for (int i = 0; i < Entries; ++i) {
        auto actor = std::make_shared<Actor>();
        actor->Score = FinishedScore(random);
        actor->Name = names.Next();
        list->push_back(std::move(actor));
    }
    auto store = std::make_shared<SaveMap>();
    store->Set("SaveActor", list);
    store->Set("CloseMusic", false);
    store->Set("CloseSound", true);
    return store;
}

// An entry as every reader makes it: in the read's arena, as Son's reader does.
std::shared_ptr<Actor> NewActor(const std::shared_ptr<Son::Arena>& arena)
{
    return Son::Arena::Make<Actor>(arena);
}

const std::shared_ptr<SaveMap>& Store()
{
    // Built on the first call and then shared by the benchmarks in this process, so a writer must
    // leave it unchanged or later results would measure different data.
    static const std::shared_ptr<SaveMap> store = MakeStore();
    return store;
}

// Call this after the timing loop, when the iteration count is final. Both setters take totals for
// the whole run and the library divides them by time: 100 iterations give 1,000,000 items.
void Count(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Entries));
}

// Each format's whole write and whole read, named so that a profiler can count them alone
// (valgrind --tool=callgrind --toggle-collect='*ReadSon*').
[[gnu::noinline]] std::string WriteSon(const std::shared_ptr<SaveMap>& store)
{
    return SonUtility::ToSon(store);
}
[[gnu::noinline]] std::shared_ptr<SaveMap> ReadSon(const std::string& text)
{
    return SonUtility::FromSon<std::shared_ptr<SaveMap>>(text);
}
// The lexer, the parser and the conversion, which read any text the one-pass reader of
// FromSon declines.
[[gnu::noinline]] std::shared_ptr<SaveMap> ReadSonWithParser(const std::string& text)
{
    // The by-value any_cast throws std::bad_any_cast when the parser yields another type, so a
    // mismatch here does not come back as the null pointer that Read tests for.
    std::any store = SonUtility::ReadWithParser(text);
    return std::any_cast<std::shared_ptr<SaveMap>>(store);
}

// --- nlohmann::json

nlohmann::json ToJson(const SaveMap& store)
{
    // An explicit object makes an empty store come out as {}; a default-constructed json would be
    // null.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : store) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
        // value's type can be probed case by case. A value of neither type is left out of the
        // JSON.
        if (const auto* flag = std::any_cast<bool>(&value)) {
            json[key] = *flag;
        } else if (const auto* list = std::any_cast<std::shared_ptr<ActorList>>(&value)) {
            // An empty list has to stay an array. As null it would fail the is_array test in
            // FromJson and its key would be lost.
            nlohmann::json array = nlohmann::json::array();
            for (const auto& actor : **list) {
                // The library turns a braced list of pairs that each start with a string into an
                // object, not into nested arrays.
                array.push_back({{"Score", actor->Score}, {"Name", actor->Name}});
            }
            json[key] = std::move(array);
        }
    }
    return json;
}

std::shared_ptr<SaveMap> FromJson(const nlohmann::json& json)
{
    const auto arena = std::make_shared<Son::Arena>();
    auto store = std::make_shared<SaveMap>();
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) {
            store->Set(key, value.get<bool>());
        } else if (value.is_array()) {
            auto list = std::make_shared<ActorList>();
            list->reserve(value.size());
            for (const auto& entry : value) {
                auto actor = NewActor(arena);
                actor->Score = entry.at("Score").get<int32_t>();
                actor->Name = entry.at("Name").get<std::string>();
                list->push_back(std::move(actor));
            }
            store->Set(key, std::move(list));
        }
    }
    return store;
}

[[gnu::noinline]] std::string WriteNlohmann(const std::shared_ptr<SaveMap>& store)
{
    // The write includes building the whole json tree before dumping it, whereas ToRapid streams
    // straight from the store.
    return ToJson(*store).dump();
}
[[gnu::noinline]] std::shared_ptr<SaveMap> ReadNlohmann(const std::string& text)
{
    return FromJson(nlohmann::json::parse(text));
}

// --- RapidJSON

std::string ToRapid(const SaveMap& store)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : store) {
        if (const auto* flag = std::any_cast<bool>(&value)) {
            // The key is written inside each matching branch, so a value of another type leaves no
            // key without a value. The explicit length spares a search for the terminator.
            writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
            writer.Bool(*flag);
        } else if (const auto* list = std::any_cast<std::shared_ptr<ActorList>>(&value)) {
            writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
            writer.StartArray();
            for (const auto& actor : **list) {
                writer.StartObject();
                writer.Key("Score");
                writer.Int(actor->Score);
                writer.Key("Name");
                writer.String(actor->Name.data(),
                              static_cast<rapidjson::SizeType>(actor->Name.size()));
                writer.EndObject();
            }
            writer.EndArray();
        }
    }
    writer.EndObject();
    // The characters belong to the local buffer, so they are copied out before it is destroyed.
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::shared_ptr<SaveMap> FromRapid(const rapidjson::Document& document)
{
    const auto arena = std::make_shared<Son::Arena>();
    auto store = std::make_shared<SaveMap>();
    for (const auto& member : document.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsBool()) {
            store->Set(key, member.value.GetBool());
        } else if (member.value.IsArray()) {
            auto list = std::make_shared<ActorList>();
            list->reserve(member.value.Size());
            for (const auto& entry : member.value.GetArray()) {
                auto actor = NewActor(arena);
                actor->Score = entry["Score"].GetInt();
                const auto& name = entry["Name"];
                actor->Name.assign(name.GetString(), name.GetStringLength());
                list->push_back(std::move(actor));
            }
            store->Set(key, std::move(list));
        }
    }
    return store;
}

[[gnu::noinline]] std::string WriteRapid(const std::shared_ptr<SaveMap>& store)
{
    return ToRapid(*store);
}
[[gnu::noinline]] std::shared_ptr<SaveMap> ReadRapid(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    // The document may be walked only after a successful parse; null makes Read report the
    // failure.
    if (document.HasParseError()) return nullptr;
    return FromRapid(document);
}

// RapidJSON's SAX reader: no document, the store filled from the reader's events as
// they come. It knows the store's layout (switches, and one list of entries with a score
// and a name) and refuses anything else, as the typed readers above do.
class StoreHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, StoreHandler> {
public:
    std::shared_ptr<SaveMap> store = std::make_shared<SaveMap>();

    bool Bool(bool flag)
    {
        if (depth != 1) return false;
        store->Set(key, flag);
        return true;
    }
    bool Int(int value) { return Score(value); }
    bool Uint(unsigned value) { return value <= INT32_MAX && Score(static_cast<int>(value)); }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (depth != 3 || field != Field::Name) return false;
        actor->Name.assign(text, length);
        return true;
    }
    bool StartObject()
    {
        if (depth == 2) {
            if (!list) return false;
            actor = NewActor(arena);
        } else if (depth != 0) {
            return false;
        }
        ++depth;
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string_view name(text, length);
        if (depth == 1) {
            key.assign(name);
        } else if (depth == 3) {
            field = name == "Score" ? Field::Score : name == "Name" ? Field::Name : Field::Other;
            if (field == Field::Other) return false;
        }
        return true;
    }
    bool EndObject(rapidjson::SizeType)
    {
        if (--depth == 2) list->push_back(std::move(actor));
        return true;
    }
    bool StartArray()
    {
        if (depth != 1 || list) return false;
        list = std::make_shared<ActorList>();
        ++depth;
        return true;
    }
    bool EndArray(rapidjson::SizeType)
    {
        --depth;
        store->Set(key, std::move(list));
        return true;
    }
    bool Default() { return false; }

private:
    enum class Field { Score, Name, Other };

    bool Score(int value)
    {
        if (depth != 3 || field != Field::Score) return false;
        actor->Score = value;
        return true;
    }

    std::shared_ptr<Son::Arena> arena = std::make_shared<Son::Arena>();
    std::shared_ptr<ActorList> list;
    std::shared_ptr<Actor> actor;
    std::string key;
    Field field = Field::Other;
    int depth = 0;
};

[[gnu::noinline]] std::shared_ptr<SaveMap> ReadRapidSax(const std::string& text)
{
    StoreHandler handler;
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    if (!reader.Parse(stream, handler)) return nullptr;
    return std::move(handler.store);
}

#ifdef FORTYDAYS_BENCH_SIMDJSON
// --- simdjson (reading only: it has no writer)

[[gnu::noinline]] std::shared_ptr<SaveMap> ReadSimd(simdjson::ondemand::parser& parser,
                                                    const simdjson::padded_string& text)
{
    simdjson::ondemand::document document;
    if (parser.iterate(text).get(document)) return nullptr;
    simdjson::ondemand::object root;
    if (document.get_object().get(root)) return nullptr;
    const auto arena = std::make_shared<Son::Arena>();
    auto store = std::make_shared<SaveMap>();
    for (auto member : root) {
        std::string_view key;
        simdjson::ondemand::value value;
        if (member.unescaped_key().get(key) || member.value().get(value)) return nullptr;
        simdjson::ondemand::json_type type;
        if (value.type().get(type)) return nullptr;
        if (type == simdjson::ondemand::json_type::boolean) {
            bool flag = false;
            if (value.get_bool().get(flag)) return nullptr;
            store->Set(std::string(key), flag);
        } else if (type == simdjson::ondemand::json_type::array) {
            auto list = std::make_shared<ActorList>();
            simdjson::ondemand::array array;
            if (value.get_array().get(array)) return nullptr;
            for (auto element : array) {
                simdjson::ondemand::object entry;
                int64_t score = 0;
                std::string_view name;
                if (element.get_object().get(entry) || entry["Score"].get_int64().get(score) ||
                    entry["Name"].get_string().get(name))
                    return nullptr;
                auto actor = NewActor(arena);
                actor->Score = static_cast<int32_t>(score);
                actor->Name.assign(name);
                list->push_back(std::move(actor));
            }
            store->Set(std::string(key), std::move(list));
        }
    }
    return store;
}
#endif

// --- The benchmarks: the same store through each format.

using Writing = std::string (*)(const std::shared_ptr<SaveMap>&);
using Reading = std::shared_ptr<SaveMap> (*)(const std::string&);

void Write(benchmark::State& state, Writing write)
{
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = write(Store());
        // The same store is written each time, so the length from the last iteration stands for
        // them all.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    Count(state, bytes);
}

void Read(benchmark::State& state, Writing write, Reading read)
{
    const std::string text = write(Store());
    for (auto _ : state) {
        auto store = read(text);
        if (!store) state.SkipWithError("not read");
        benchmark::DoNotOptimize(store);
    }
    Count(state, text.size());
}

// The floor: Son's text copied into a buffer made beforehand, at memcpy's speed.
void CopySonText(benchmark::State& state)
{
    const std::string text = WriteSon(Store());
    std::string copy(text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Count(state, text.size());
}

#ifdef FORTYDAYS_BENCH_SIMDJSON
// simdjson reads from a buffer with room past its end, as it would read a file into; the
// copy into that buffer is made once, outside the timing, and its parser (buffers sized
// to the text) is kept from read to read, as its documentation advises.
void ReadSimdjson(benchmark::State& state)
{
    const simdjson::padded_string text(WriteRapid(Store()));
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        auto store = ReadSimd(parser, text);
        if (!store) state.SkipWithError("not read");
        benchmark::DoNotOptimize(store);
    }
    Count(state, text.size());
}
#endif

} // namespace

BENCHMARK_CAPTURE(Write, Son, WriteSon)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, Nlohmann, WriteNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, Rapid, WriteRapid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Son, WriteSon, ReadSon)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, SonWithParser, WriteSon, ReadSonWithParser)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Nlohmann, WriteNlohmann, ReadNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Rapid, WriteRapid, ReadRapid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, RapidSax, WriteRapid, ReadRapidSax)->Unit(benchmark::kMillisecond);
BENCHMARK(CopySonText)->Name("Read/Memcpy")->Unit(benchmark::kMillisecond);
#ifdef FORTYDAYS_BENCH_SIMDJSON
BENCHMARK(ReadSimdjson)->Name("Read/Simdjson")->Unit(benchmark::kMillisecond);
#endif

BENCHMARK_MAIN();
