// Reads arbitrary bytes as a save file, as the game loads one. Four properties:
// - the one-pass reader never disagrees with the lexer, parser and conversion: where it
//   gives a value, they give the same value and log nothing;
// - whatever reads without a message writes in the writer's own form: the one-pass reader
//   takes that text, and both readers give back a value that writes to the very same text
//   (a store too, read as the game reads its save file);
// - the store's read leaving out a spoilt kept game reads a store read whole the same, and
//   what it reads without the game holds none and writes and reads back alike;
// - a leaderboard entry and a record of every numeric width made from the bytes (any
//   score, any name repaired to UTF-8, any finite float and double, any long) are written
//   and read back by both readers to the same values, to the bit;
// - nothing crashes, hangs or leaks.
#include "Son/Core/CanonicalReader.h"
#include "Son/Core/ClassType.h"
#include "Son/Core/Utf8.h"
#include "Son/Core/Util.h"
#include "Son/Core/WriteError.h"
#include "Son/SonScript/SonUtility.h"
#include "engine/core/Log.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

size_t logged = 0;

struct Widths {
    int32_t Narrow = 0;
    int64_t Long = 0;
    float Single = 0.0f;
    double Wide = 0.0;
};

[[maybe_unused]] const bool widthsRegistered = [] {
    Son::ClassType<Widths>("Fuzz.Widths")
        .Field<&Widths::Narrow>("Narrow")
        .Field<&Widths::Long>("Long")
        .Field<&Widths::Single>("Single")
        .Field<&Widths::Wide>("Wide")
        .Register();
    return true;
}();

void Check(bool condition)
{
    if (!condition) std::abort();
}

// The value's text, or nothing for the values Son has no text for (a float too large for
// the fixed form is one).
std::optional<std::string> Written(const std::any& value)
{
    try {
        return Son::Util::ToSon(value);
    } catch (const Son::WriteError&) {
        return std::nullopt;
    }
}

void CheckWrittenForm(const std::any& value)
{
    const std::optional<std::string> written = Written(value);
    if (!written) return;
    const auto fast = Son::CanonicalReader::Read(*written);
    Check(fast.has_value());
    Check(Son::Util::ToSon(*fast) == *written);
    logged = 0;
    const std::any full = SonUtility::ReadWithParser(*written);
    Check(logged == 0 && Son::Util::ToSon(full) == *written);
}

// The bytes at `at`, as many as T holds, zero-padded past the end.
template <class T> T Take(std::string_view bytes, size_t at)
{
    unsigned char raw[sizeof(T)] = {};
    if (at < bytes.size())
        std::memcpy(raw, bytes.data() + at, std::min(sizeof raw, bytes.size() - at));
    return std::bit_cast<T>(raw);
}

// Both readers on the written text of `value`, each giving a T.
template <class T> void ForBothReaders(const std::shared_ptr<T>& value, auto check)
{
    const std::string written = Son::Util::ToSon(value);
    const auto fast = Son::CanonicalReader::Read(written);
    Check(fast.has_value());
    check(*std::any_cast<std::shared_ptr<T>>(*fast));
    logged = 0;
    const std::any full = SonUtility::ReadWithParser(written);
    Check(logged == 0);
    check(*std::any_cast<std::shared_ptr<T>>(full));
}

void CheckValuesFromBytes(std::string_view bytes)
{
    auto actor = std::make_shared<Actor>();
    actor->Score = Take<int32_t>(bytes, 0);
    actor->Name = Son::Utf8::Repair(bytes.substr(std::min<size_t>(4, bytes.size())));
    ForBothReaders(actor, [&](const Actor& read) {
        Check(read.Score == actor->Score && read.Name == actor->Name);
    });

    auto widths = std::make_shared<Widths>();
    widths->Narrow = Take<int32_t>(bytes, 0);
    widths->Long = Take<int64_t>(bytes, 4);
    widths->Single = Take<float>(bytes, 12);
    widths->Wide = Take<double>(bytes, 16);
    if (!std::isfinite(widths->Single)) widths->Single = 0.0f;
    if (!std::isfinite(widths->Wide)) widths->Wide = 0.0;
    ForBothReaders(widths, [&](const Widths& read) {
        Check(read.Narrow == widths->Narrow && read.Long == widths->Long);
        Check(std::bit_cast<uint32_t>(read.Single) == std::bit_cast<uint32_t>(widths->Single));
        Check(std::bit_cast<uint64_t>(read.Wide) == std::bit_cast<uint64_t>(widths->Wide));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const bool quiet = [] {
        engine::SetLogSink([](engine::LogSeverity, std::string_view) { ++logged; });
        return true;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    logged = 0;
    const std::any full = SonUtility::ReadWithParser(text);
    if (const auto fast = Son::CanonicalReader::Read(text)) {
        Check(logged == 0 && Son::Util::ToSon(*fast) == Son::Util::ToSon(full));
    }
    if (logged == 0) CheckWrittenForm(full);
    CheckValuesFromBytes(text);

    // The store's read, which reads the rest of a store whose kept game spoils it: a store
    // read whole is read the same, and one read without the game holds no game.
    bool leftOut = false;
    const std::any rest =
        SonUtility::ReadLeavingOut(text, "SaveGame", typeid(std::shared_ptr<SaveMap>), leftOut);
    const auto* restMap = std::any_cast<std::shared_ptr<SaveMap>>(&rest);
    Check(!leftOut || (restMap && (*restMap)->Find("SaveGame") == nullptr));

    const auto store = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text);
    Check(!store || (restMap && !leftOut && Son::Util::ToSon(*restMap) == Son::Util::ToSon(store)));
    if (restMap && leftOut) CheckWrittenForm(rest);
    if (!store) return 0;
    const std::string written = SonUtility::ToSon(store);
    Check(Son::CanonicalReader::Read(written).has_value());
    const auto again = SonUtility::FromSon<std::shared_ptr<SaveMap>>(written);
    Check(again && SonUtility::ToSon(again) == written);
    return 0;
}
