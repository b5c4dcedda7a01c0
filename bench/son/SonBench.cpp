// The save store with a leaderboard of 10,000 entries, written to text and read back into
// the same typed values, by Son and by two JSON libraries; simdjson reads the same JSON as
// the limit of parse speed on this machine. Bytes/s counts each format's own
// text; items/s counts leaderboard entries, which compares the same work across formats.
#include "Son/SonScript/SonUtility.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#ifdef FORTYDAYS_BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include <cstdint>
#include <memory>
#include <string>

namespace {

// MakeStore builds this many entries and Count multiplies by the same constant, so items per
// second stays right when the size is changed here.
constexpr int Entries = 10000;

// The data comes from a fixed seed rather than a random device, so runs and formats are compared
// on identical entries. The two keys cover both kinds of value the converters below handle: a list
// of actors and a bool.
std::shared_ptr<SaveMap> MakeStore()
{
    // The names mix ASCII, three-byte and four-byte UTF-8 characters, and the quotes in the last
    // one must be escaped in JSON, so string handling is not measured on plain ASCII alone.
    static const char* const names[] = {"张三", "Ann", "李小龙", "player_", "王五😀", "Bob \"B\""};
    auto list = std::make_shared<ActorList>();
    uint32_t seed = 12345;
    for (int i = 0; i < Entries; ++i) {
        // Unsigned arithmetic wraps modulo 2^32 by definition, which keeps the sequence the same
        // on each platform. The first step turns 12345 into 87628868.
        seed = seed * 1664525u + 1013904223u;
        auto actor = std::make_shared<Actor>();
        // The cast comes before the subtraction because an unsigned remainder below 100000 would
        // wrap instead of going negative. Scores run from -100000 to 4899999; the first seed,
        // 87628868, leaves 2628868 and gives 2528868.
        actor->Score = static_cast<int32_t>(seed % 5000000) - 100000;
        // The index keeps the names distinct although the six stems repeat: entries 3 and 9 become
        // player_3 and player_9.
        actor->Name = names[i % 6] + std::to_string(i);
        list->push_back(std::move(actor));
    }
    auto store = std::make_shared<SaveMap>();
    store->Set("SaveActor", list);
    store->Set("CloseMusic", true);
    return store;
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
    auto store = std::make_shared<SaveMap>();
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) {
            store->Set(key, value.get<bool>());
        } else if (value.is_array()) {
            auto list = std::make_shared<ActorList>();
            list->reserve(value.size());
            for (const auto& entry : value) {
                auto actor = std::make_shared<Actor>();
                // A missing field or a wrong type throws here, as malformed text does in parse, so
                // this reader reports failure by exception and not by null.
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
    auto store = std::make_shared<SaveMap>();
    for (const auto& member : document.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsBool()) {
            store->Set(key, member.value.GetBool());
        } else if (member.value.IsArray()) {
            auto list = std::make_shared<ActorList>();
            list->reserve(member.value.Size());
            for (const auto& entry : member.value.GetArray()) {
                auto actor = std::make_shared<Actor>();
                // RapidJSON guards a missing member or a wrong type with its assertion macro, not
                // with a result to test, so this relies on the layout ToRapid writes.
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

#ifdef FORTYDAYS_BENCH_SIMDJSON
// --- simdjson (reading only: it has no writer)

[[gnu::noinline]] std::shared_ptr<SaveMap> ReadSimd(simdjson::ondemand::parser& parser,
                                                    const simdjson::padded_string& text)
{
    simdjson::ondemand::document document;
    // Each get returns an error code, nonzero on failure. On-demand parsing decodes values only as
    // they are reached, so malformed text can surface at a later step, and the checks continue
    // down to the single fields.
    if (parser.iterate(text).get(document)) return nullptr;
    simdjson::ondemand::object root;
    if (document.get_object().get(root)) return nullptr;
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
            // The key is a view into memory the parser reuses for its next document, so the store
            // needs its own copy.
            store->Set(std::string(key), flag);
        } else if (type == simdjson::ondemand::json_type::array) {
            auto list = std::make_shared<ActorList>();
            simdjson::ondemand::array array;
            if (value.get_array().get(array)) return nullptr;
            for (auto element : array) {
                simdjson::ondemand::object entry;
                int64_t score = 0;
                std::string_view name;
                // The fields are asked for in the order ToRapid writes them, which lets the
                // forward-moving reader find each one without going round the object again.
                if (element.get_object().get(entry) || entry["Score"].get_int64().get(score) ||
                    entry["Name"].get_string().get(name))
                    return nullptr;
                auto actor = std::make_shared<Actor>();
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
    // The format's own writer prepares the input once, before timing starts. Freeing each store
    // that is read does fall inside the timed loop.
    const std::string text = write(Store());
    for (auto _ : state) {
        auto store = read(text);
        if (!store) state.SkipWithError("not read");
        benchmark::DoNotOptimize(store);
    }
    Count(state, text.size());
}

#ifdef FORTYDAYS_BENCH_SIMDJSON
// simdjson reads from a buffer with room past its end, as it would read a file into; the
// copy into that buffer is made once, outside the timing, and its parser (buffers sized
// to the text) is kept from read to read, as its documentation advises.
void ReadSimdjson(benchmark::State& state)
{
    // Taking RapidJSON's text gives this reader the same input as Read/Rapid.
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
// This takes the same Son text as the line above, so the two differ only in the reader.
BENCHMARK_CAPTURE(Read, SonWithParser, WriteSon, ReadSonWithParser)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Nlohmann, WriteNlohmann, ReadNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Rapid, WriteRapid, ReadRapid)->Unit(benchmark::kMillisecond);
#ifdef FORTYDAYS_BENCH_SIMDJSON
// The explicit name places this result beside the captured ones, which are named in the form
// Read/Rapid, so one filter selects the whole group.
BENCHMARK(ReadSimdjson)->Name("Read/Simdjson")->Unit(benchmark::kMillisecond);
#endif

BENCHMARK_MAIN();
