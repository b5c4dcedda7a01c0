/*
 * Picks the language of the engine's texts and keeps the window title in step with it. Apply tries
 * the saved choice, then the system's preference, then the source language; only Choose writes to
 * the save.
 */
#include "System/LanguageSystem/GameLanguage.h"

#include "System/Data.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"

#include <algorithm>

namespace {

engine::Localization& Texts()
{
    return engine::Engine::Current().Service<engine::Localization>();
}

// The game's name, as the window's title shows it.
constexpr const char* GameName = "四十天";

void ShowTitle()
{
    engine::Engine::Current().GetBackend().SetTitle(Texts().Shown(GameName));
}

} // namespace

void GameLanguage::Apply()
{
    std::string chosen;
    if (Data::TryGet(Key, chosen) && Texts().SetLanguage(chosen)) {
        ShowTitle();
        return;
    }
    // The system's language is not stored, so the next start asks for it again.
    const auto system = engine::Localization::FromLocales(
        engine::Engine::Current().GetBackend().PreferredLanguages());
    const std::string language = system.value_or(std::string(engine::Localization::Source));
    if (!Texts().SetLanguage(language))
        engine::LogWarning("no texts for the language " + language + ", showing " +
                           Texts().Language());
    ShowTitle();
}

void GameLanguage::Choose(const std::string& language)
{
    // A language that cannot be set is refused before it reaches the save.
    if (!Texts().SetLanguage(language)) return;
    Data::Set(Key, language);
    ShowTitle();
}

std::string GameLanguage::Next()
{
    const auto& all = engine::Localization::Languages();
    const auto at = std::find(all.begin(), all.end(), Current());
    // The last language wraps round to the first, and so does a current one that is not listed.
    return at == all.end() || at + 1 == all.end() ? all.front() : *(at + 1);
}

const std::string& GameLanguage::Current()
{
    return Texts().Language();
}
