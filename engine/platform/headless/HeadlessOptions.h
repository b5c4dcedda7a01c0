#pragma once

#include "engine/platform/Backend.h"
#include "engine/testing/ScriptHost.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

// How a headless run goes: a script, or frames until the game quits (or `frames` of them).
struct HeadlessOptions {
    std::optional<int64_t> frames;
    std::filesystem::path script; // empty: no script
    ScriptHost host;              // what the script's PATHs and PANELs name
    // Makes the off-screen renderer a script's screenshots, and those the game asks for
    // while a script plays, draw through; none where the build has no renderer. It may
    // throw: the script then runs without pictures, and a screenshot the game asks for is
    // logged as not written.
    std::function<std::unique_ptr<Backend>()> pictures;
};

} // namespace engine
