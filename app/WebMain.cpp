// fortydays in a browser: the page has restored the data folder and unpacked the resources
// before main runs; main loads the first scene and hands the game to the web platform,
// which keeps it running after main returns.

#include "System/PlayerData.h"

#include "System/UISystem/UIScriptHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/resources/SceneLoader.h"

#include <memory>

int main()
{
    engine::EngineOptions options;
    options.dataDir = engine::WebPlatform::DataDir;
    options.resourceRoots = {engine::WebPlatform::ResourceDir};
    options.seed = engine::WebPlatform::PageSeed();
    auto game = std::make_unique<engine::Engine>(std::move(options));
    try {
        engine::LoadScene(*game, "Scenes/Main");
    } catch (const engine::BuildError& e) {
        engine::WebPlatform::Fail(e.what());
        return 1;
    }
    if (const auto& failure = PlayerData::LoadFailure()) {
        engine::WebPlatform::Fail(*failure);
        return 1;
    }
    engine::WebPlatform::Start(std::move(game), MakeUIScriptHost());
    return 0;
}
