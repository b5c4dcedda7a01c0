// Damaged save files through the whole first scene: every one either loads as what it says
// or is moved aside whole to "save.son.bad" with a warning while the game goes on with a
// fresh store. The damage starts from a save the game itself wrote.

#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Data.h"
#include "unit/System/ModelFixture.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

namespace {

// A leaderboard entry as the tests compare it; long names are shown by length and a hash so
// that a failure with a megabyte name stays readable.
std::string Describe(const Actor& actor)
{
    std::string name = actor.Name;
    if (name.size() > 64)
        name = "<" + std::to_string(name.size()) + " bytes, hash " +
               std::to_string(std::hash<std::string>{}(name)) + ">";
    return std::to_string(actor.Score) + " " + name;
}

// The store as the player would notice it: the two switches and the entries in stored order.
std::string Describe(bool closeMusic, bool closeSound, const ActorList* actors)
{
    std::string text = std::string(closeMusic ? "music off" : "music on") +
                       (closeSound ? ", sound off" : ", sound on") + ":";
    if (actors)
        for (const auto& actor : *actors)
            text += " [" + (actor ? Describe(*actor) : "null") + "]";
    return text;
}

const std::string FreshStore = "music on, sound on:";
// What RealSave stores.
const std::string RealStore =
    "music off, sound off: [1200 张三] [88000 李四😀] [-500 王五 \"引号\" \\] [0 Ann]";

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos) return "<" + from + " not in the save>";
    return text.replace(at, from.size(), to);
}

std::string Insert(std::string text, const std::string& after, const std::string& what)
{
    const size_t at = text.find(after);
    if (at == std::string::npos) return "<" + after + " not in the save>";
    return text.insert(at + after.size(), what);
}

class SaveSweepTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Every save here is damaged on purpose; each test checks what the reader told.
        AllowErrorLog("");
    }

    // What the game writes for a finished leaderboard with both switches off.
    std::string RealSave()
    {
        StartEngine();
        for (const auto& [score, name] :
             {std::pair{1200, "张三"}, {88000, "李四😀"}, {-500, "王五 \"引号\" \\"}, {0, "Ann"}}) {
            auto actor = std::make_shared<Actor>();
            actor->Score = score;
            actor->Name = name;
            ActorSystem::Save(actor);
        }
        AudioSystem::SetMusic(false);
        AudioSystem::SetSound(false);
        Frame();
        StopEngine();
        EXPECT_EQ(OnDisk(), RealStore);
        return ReadFile(SavePath());
    }

    static std::string ReadFile(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::string Live()
    {
        const auto actors = Data::Get<std::shared_ptr<ActorList>>("SaveActor");
        return Describe(Data::Get<bool>("CloseMusic"), Data::Get<bool>("CloseSound"), actors.get());
    }

    std::string OnDisk() const
    {
        const auto store = SonUtility::FromSon<std::shared_ptr<SaveMap>>(ReadFile(SavePath()));
        if (!store) return "<save.son does not read back>";
        const auto flag = [&](const char* key) {
            const std::any* value = store->Find(key);
            return value && std::any_cast<bool>(value) && std::any_cast<bool>(*value);
        };
        const std::any* actors = store->Find("SaveActor");
        const auto* list = actors ? std::any_cast<std::shared_ptr<ActorList>>(actors) : nullptr;
        return Describe(flag("CloseMusic"), flag("CloseSound"), list ? list->get() : nullptr);
    }

    bool WarnedAboutTheSetAside() const
    {
        for (const LogLine& line : logs)
            if (line.severity == engine::LogSeverity::Warning &&
                line.text.find("save.son.bad") != std::string::npos)
                return true;
        return false;
    }

    // Starts the game on `bytes` as its save file. `expected` is the store it must load, or
    // none when the file must be set aside; then the game goes on with a fresh store and
    // save.son.bad holds `bytes` exactly. A loaded store must also survive the quit's write.
    void StartOn(const std::string& bytes, const std::optional<std::string>& expected)
    {
        StopEngine();
        logs.clear();
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        {
            std::ofstream out(SavePath(), std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        StartEngine();
        EXPECT_EQ(CountLogs("读档成功"), 1);
        const fs::path bad = DataDir() / "save.son.bad";
        if (!expected) {
            EXPECT_TRUE(WarnedAboutTheSetAside());
            ASSERT_TRUE(fs::exists(bad));
            EXPECT_TRUE(ReadFile(bad) == bytes) << "save.son.bad differs from the damaged file";
            EXPECT_EQ(Live(), FreshStore);
            EXPECT_EQ(OnDisk(), FreshStore) << "the first frame writes the fresh store";
            return;
        }
        EXPECT_FALSE(WarnedAboutTheSetAside());
        EXPECT_FALSE(fs::exists(bad));
        EXPECT_EQ(Live(), *expected);
        // Without the file, only the quit's own write can bring it back.
        fs::remove(SavePath());
        StopEngine();
        EXPECT_EQ(OnDisk(), *expected) << "the quit's write lost part of the store";
    }
};

TEST_F(SaveSweepTest, EveryCutOfARealSaveIsSetAsideWholeAndTheUncutOneLoads)
{
    const std::string real = RealSave();
    StartOn(real, RealStore);
    ASSERT_FALSE(HasFailure()) << real;
    // The file ends with the store's closing brace, so no shorter prefix is a whole store.
    for (size_t cut = 0; cut < real.size(); ++cut) {
        StartOn(real.substr(0, cut), std::nullopt);
        if (HasFailure()) {
            ADD_FAILURE() << "first failing cut: " << cut << " of " << real.size() << ": "
                          << real.substr(0, cut);
            break;
        }
    }
}

// Faults by the hundred thousand, for the lexer, the parser and both reads of a store with
// a kept game: the file is set aside and the log holds the first messages and a count.
TEST_F(SaveSweepTest, AFileOfFaultsIsSetAsideWithNoMoreMessagesThanTheLimit)
{
    const std::string real = RealSave();
    std::string commas;
    std::string words;
    for (size_t i = 0; i < 500000; ++i) {
        commas += ",,";
        words += "x ";
    }
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"strayCommas", "[" + commas + "\"List<Actor>\"]"},
        {"strayWords", words},
        {"strayCommasBesideAKeptGame",
         Insert(real, "{", "\"SaveGame\":1,\"Extra\":[" + commas + "\"List<Actor>\"],")},
        {"strayWordsInAKeptGameAndBesideIt",
         Insert(real, "{", "\"SaveGame\":{" + words + "},\"Extra\":[" + words + "1],")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(c.text, std::nullopt);
        std::vector<std::string> errors;
        for (const LogLine& line : logs)
            if (line.severity == engine::LogSeverity::Error) errors.push_back(line.text);
        ASSERT_EQ(errors.size(), SonUtility::MessageLimit + 1);
        EXPECT_NE(errors.back().find("条错误没有列出"), std::string::npos) << errors.back();
    }
}

struct SaveCase {
    const char* name;
    std::function<std::string(const std::string& real)> make;
    std::optional<std::string> expected; // none: set aside
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedRealSaveTest : public SaveSweepTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(DamagedRealSaveTest, LoadsWhatItSaysOrIsSetAsideWhole)
{
    StartOn(GetParam().make(RealSave()), GetParam().expected);
}

std::string Garbage(size_t size)
{
    std::mt19937 random(20261223);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

constexpr size_t Deep = 100000;

// `levels` stores nested one in the other under the key "Extra", inserted into the save's
// own store, which adds one level more.
std::string NestedStores(const std::string& real, int levels)
{
    std::string nested = "1";
    for (int i = 0; i < levels; ++i)
        nested = "{\"Extra\":" + nested + ",\"FullName\":\"Dictionary<string,any>\"}";
    return Insert(real, "{", "\"Extra\":" + nested + ",");
}
const std::string MegabyteName(1 << 20, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRealSaveTest,
    ::testing::Values(
        SaveCase{"binaryGarbage", [](const std::string&) { return Garbage(4096); }, std::nullopt},
        SaveCase{"garbageInTheMiddle",
                 [](const std::string& real) {
                     std::string text = real;
                     return text.replace(text.size() / 2, 16, Garbage(16));
                 },
                 std::nullopt},
        SaveCase{"deepOpenLists", [](const std::string&) { return std::string(Deep, '['); },
                 std::nullopt},
        SaveCase{"deepClosedLists",
                 [](const std::string&) { return std::string(Deep, '[') + std::string(Deep, ']'); },
                 std::nullopt},
        SaveCase{"deepDictsUnderAKey",
                 [](const std::string& real) {
                     std::string deep;
                     for (size_t i = 0; i < Deep; ++i)
                         deep += "{\"a\":";
                     return Insert(real, "{",
                                   "\"Deep\":" + deep + "1" + std::string(Deep, '}') + ",");
                 },
                 std::nullopt},
        SaveCase{"unknownStoreType",
                 [](const std::string& real) {
                     return Replace(real, "Dictionary<string,any>", "Dictionary<string,Thing>");
                 },
                 std::nullopt},
        SaveCase{"unknownEntryType",
                 [](const std::string& real) {
                     return Replace(real, "\"FullName\":\"Actor\"", "\"FullName\":\"Stranger\"");
                 },
                 std::nullopt},
        SaveCase{
            "unknownListType",
            [](const std::string& real) { return Replace(real, "List<Actor>", "List<Stranger>"); },
            std::nullopt},
        SaveCase{"unknownTypeUnderAnExtraKey",
                 [](const std::string& real) {
                     return Insert(real, "{", R"("Extra":{"Score":1,"FullName":"Stranger"},)");
                 },
                 RealStore},
        SaveCase{"deepestStoresTheReaderTakes",
                 [](const std::string& real) { return NestedStores(real, 511); }, RealStore},
        SaveCase{"storesOneLevelTooDeep",
                 [](const std::string& real) { return NestedStores(real, 512); }, std::nullopt},
        // A dictionary naming a list type, then an object: read by the one-pass reader as
        // if the list's shape were a class's.
        SaveCase{"listTypeNamedByADictThenAnObject",
                 [](const std::string&) { return R"([{"FullName":"List<Actor>"},{},"x"])"; },
                 std::nullopt},
        SaveCase{"listTypeNamedByADictInTheStore",
                 [](const std::string& real) {
                     return Insert(real, "{",
                                   R"("Extra":[{"FullName":"List<Actor>"}, {"Score":1,"Name":"a",)"
                                   R"("FullName":"Actor"}, "List<Actor>"],)");
                 },
                 std::nullopt},
        SaveCase{"numberKeyInTheStore",
                 [](const std::string& real) { return Insert(real, "{", "1:true,"); },
                 std::nullopt},
        SaveCase{"numberKeyInAnEntry",
                 [](const std::string& real) { return Insert(real, "[{", "7:1,"); }, std::nullopt},
        SaveCase{"megabyteName",
                 [](const std::string& real) { return Replace(real, "Ann", MegabyteName); },
                 "music off, sound off: [1200 张三] [88000 李四😀] [-500 王五 \"引号\" \\] [" +
                     Describe(Actor{0, MegabyteName}) + "]"},
        SaveCase{
            "megabyteNameNeverClosed",
            [](const std::string& real) { return real.substr(0, real.find("Ann")) + MegabyteName; },
            std::nullopt},
        // Text that is not UTF-8 is read the way a UTF-8 decoder sees it: every maximal
        // ill-formed piece of a name becomes one U+FFFD, and the rest of the store stays.
        SaveCase{"invalidUtf8InAName",
                 [](const std::string& real) {
                     return Replace(real, "Ann", "A\xFF\xFEn\xC0\xAF\xED\xA0\x80n");
                 },
                 "music off, sound off: [1200 张三] [88000 李四😀] [-500 王五 \"引号\" \\] "
                 "[0 A\uFFFD\uFFFDn\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDn]"},
        SaveCase{"cutCharacterInAName",
                 [](const std::string& real) { return Replace(real, "张三", "\xE5\xBC三"); },
                 "music off, sound off: [1200 \uFFFD三] [88000 李四😀] [-500 王五 \"引号\" \\] "
                 "[0 Ann]"},
        SaveCase{"invalidUtf8OutsideAString",
                 [](const std::string& real) { return Insert(real, "{", "\xFF"); }, std::nullopt},
        // The text ends at its first NUL character.
        SaveCase{"nulInTheMiddle",
                 [](const std::string& real) { return Insert(real, "[{", std::string(1, '\0')); },
                 std::nullopt},
        SaveCase{"nulAfterTheEnd",
                 [](const std::string& real) { return real + std::string(1, '\0') + Garbage(64); },
                 RealStore}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
