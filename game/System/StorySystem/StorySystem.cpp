/*
 * Runs the day's stories and queues their reports, which are then shown one at a time: each dialog
 * is given OpenUI as its callback, so the queue drains through it until empty.
 */
#include "System/StorySystem/StorySystem.h"

#include "System/Journal/Journal.h"
#include "System/StorySystem/Story/HPStory.h"
#include "System/StorySystem/Story/MoneyStory.h"
#include "System/StorySystem/Story/PriceStory.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(StorySystem, ENGINE_NO_PROPERTIES);

StorySystem::StorySystem()
{
    stories.push_back(std::make_unique<PriceStory>());
    stories.push_back(std::make_unique<HPStory>());
    stories.push_back(std::make_unique<MoneyStory>());
}

void StorySystem::Awake()
{
    SystemInit(this, "story");
}

void StorySystem::Fire()
{
    for (const auto& story : Ins->stories)
        if (story->Trigger()) story->Effect();
    OpenUI();
}

// The journal keeps the report too, so it can be read again after its dialog is gone.
void StorySystem::AddInfo(std::string title, std::string content)
{
    // The journal must come first, because the next line moves both strings away.
    Journal::Add(title, content);
    Ins->infos.emplace_back(std::move(title), std::move(content));
}

void StorySystem::OpenUI()
{
    auto& infos = Ins->infos;
    if (infos.empty()) return;
    // The report leaves the queue before its dialog opens, so the callback finds the next one in
    // front.
    auto [title, content] = std::move(infos.front());
    infos.erase(infos.begin());
    Util::OpenPanelConfirm(title, content, &StorySystem::OpenUI);
}
