// Reads arbitrary bytes as a save file, as the game loads one. Three properties:
// - the one-pass reader never disagrees with the lexer, parser and conversion: where it
//   gives a value, they give the same value and log nothing;
// - whatever reads as a store writes and reads back to the very same text;
// - nothing crashes, hangs or leaks.
#include "Son/Core/CanonicalReader.h"
#include "Son/Core/Util.h"
#include "Son/SonScript/SonUtility.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

size_t logged = 0;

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
        if (logged != 0 || Son::Util::ToSon(*fast) != Son::Util::ToSon(full)) std::abort();
    }

    const auto store = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text);
    if (!store) return 0;
    const std::string written = SonUtility::ToSon(store);
    if (!Son::CanonicalReader::Read(written)) std::abort();
    const auto again = SonUtility::FromSon<std::shared_ptr<SaveMap>>(written);
    if (!again || SonUtility::ToSon(again) != written) std::abort();
    return 0;
}
