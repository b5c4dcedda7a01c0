// fortydays in a browser: the page has restored the data folder and unpacked the resources
// before main runs; main loads the first scene and hands the game to the web platform,
// which keeps it running after main returns.

#include "System/FirstScene.h"

#include "System/UISystem/UIScriptHost.h"
#include "engine/core/Engine.h"
#include "engine/platform/web/FetchHttp.h"
#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

// The address's ?guide=on-demand: a page driven by a test's script, which meets the guide
// only when it asks, as a headless script does.
// clang-format off
EM_JS(int, fd_page_guide_on_demand, (), { return new URLSearchParams(window.location.search).get("guide") === "on-demand" ? 1 : 0; });
// clang-format on

namespace {

// `--seed N` from the page's Module.arguments, else the address's ?seed=N.
std::optional<uint64_t> Seed(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "--seed") continue;
        const std::string_view text = argv[i + 1];
        uint64_t seed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (error == std::errc() && end == text.data() + text.size()) return seed;
    }
    return engine::WebPlatform::PageSeed();
}

} // namespace

int main(int argc, char** argv)
{
    engine::EngineOptions options;
    options.dataDir = engine::WebPlatform::DataDir;
    options.resourceRoots = {engine::WebPlatform::ResourceDir};
    options.seed = Seed(argc, argv);
    // The page is a person's: a first game opens with the guide.
    if (!fd_page_guide_on_demand()) options.gameSettings.push_back("guide=first-game");
    auto game = std::make_unique<engine::Engine>(std::move(options));
    game->SetHttp(std::make_unique<engine::FetchHttp>());
    if (const auto failure = FirstScene::Load(*game)) {
        engine::WebPlatform::Fail(*failure);
        return 1;
    }
    engine::WebPlatform::Start(std::move(game), MakeUIScriptHost());
    return 0;
}
