// Reads arbitrary bytes as a save file, as the game loads one. Three properties:
// - the one-pass reader never disagrees with the lexer, parser and conversion: where it
//   gives a value, they give the same value and log nothing;
// - whatever reads without a message writes in the writer's own form: the one-pass reader
//   takes that text, and both readers give back a value that writes to the very same text
//   (a store too, read as the game reads its save file);
// - nothing crashes, hangs or leaks.
#include "Son/Core/CanonicalReader.h"
#include "Son/Core/Util.h"
#include "Son/Core/WriteError.h"
#include "Son/SonScript/SonUtility.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

size_t logged = 0;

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

    const auto store = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text);
    if (!store) return 0;
    const std::string written = SonUtility::ToSon(store);
    Check(Son::CanonicalReader::Read(written).has_value());
    const auto again = SonUtility::FromSon<std::shared_ptr<SaveMap>>(written);
    Check(again && SonUtility::ToSon(again) == written);
    return 0;
}
