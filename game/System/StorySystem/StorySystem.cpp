#include "System/StorySystem/StorySystem.h"

#include "System/GameInProgress/GameInProgress.h"
#include "System/Journal/Journal.h"
#include "System/StorySystem/Story/HPStory.h"
#include "System/StorySystem/Story/MoneyStory.h"
#include "System/StorySystem/Story/PriceStory.h"
#include "System/UISystem/UISystem.h"
#include "UI/Common/PanelConfirm.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(StorySystem, ENGINE_NO_PROPERTIES);

namespace {

const UIPanel* ConfirmPanel()
{
    return UISystem::GetOpenPanel(PanelConfirm::Prefab);
}

} // namespace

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
    Journal::Add(title, content);
    Ins->infos.emplace_back(std::move(title), std::move(content));
}

std::vector<std::pair<std::string, std::string>> StorySystem::Unread()
{
    std::vector<std::pair<std::string, std::string>> unread;
    if (Ins->shownPanel && ConfirmPanel() == Ins->shownPanel) unread.push_back(Ins->shown);
    unread.insert(unread.end(), Ins->infos.begin(), Ins->infos.end());
    return unread;
}

void StorySystem::SetUnread(std::vector<std::pair<std::string, std::string>> reports)
{
    Ins->infos = std::move(reports);
    Ins->shownPanel = nullptr;
}

void StorySystem::OpenUI()
{
    auto& infos = Ins->infos;
    Ins->shownPanel = nullptr;
    if (infos.empty()) return;
    auto [title, content] = std::move(infos.front());
    infos.erase(infos.begin());
    // A dialog already open refuses this one: the report is dropped, not shown.
    const bool busy = ConfirmPanel() != nullptr;
    Util::OpenPanelConfirm(title, content, &StorySystem::OnRead);
    if (busy) return;
    Ins->shown = {std::move(title), std::move(content)};
    Ins->shownPanel = ConfirmPanel();
}

void StorySystem::OnRead()
{
    OpenUI();
    GameInProgress::Keep();
}
