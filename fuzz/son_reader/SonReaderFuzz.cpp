// Reads arbitrary bytes as a save file. Whatever reads as a store must write and read
// back to the very same text: the store the game writes is the store it will load.
#include "Son/SonScript/SonUtility.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const bool quiet = [] {
        engine::SetLogSink([](engine::LogSeverity, std::string_view) {});
        return true;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto store = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text);
    if (!store) return 0;
    const std::string written = SonUtility::ToSon(store);
    const auto again = SonUtility::FromSon<std::shared_ptr<SaveMap>>(written);
    if (!again || SonUtility::ToSon(again) != written) std::abort();
    return 0;
}
