#include "System/StorySystem/StorySystem.h"

#include "Model/Texts.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/Journal/Journal.h"
#include "System/StorySystem/Story/HPStory.h"
#include "System/StorySystem/Story/MoneyStory.h"
#include "System/StorySystem/Story/PriceStory.h"
#include "System/UISystem/UISystem.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(StorySystem, ENGINE_NO_PROPERTIES);

namespace {

const UIPanel* ConfirmPanel()
{
    return Util::OpenConfirm();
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
    Ins->batchShown = 0;
    Ins->batchTotal = Ins->infos.size();
    OpenUI();
}

// The journal keeps the report too, so it can be read again after its dialog is gone.
void StorySystem::AddInfo(Model::Report report, std::string content)
{
    const std::string title(Model::Texts::ReportTitle);
    Journal::Add(title, content);
    Ins->infos.emplace_back(title, std::move(content));
    Ins->data.push_back(std::move(report));
}

std::vector<std::pair<std::string, std::string>> StorySystem::Unread()
{
    std::vector<std::pair<std::string, std::string>> unread;
    if (Ins->shownPanel && ConfirmPanel() == Ins->shownPanel) unread.push_back(Ins->shown);
    unread.insert(unread.end(), Ins->infos.begin(), Ins->infos.end());
    return unread;
}

void StorySystem::SetUnread(std::vector<std::pair<std::string, std::string>> reports,
                            const std::vector<std::pair<int32_t, std::string>>& goods)
{
    Ins->data.clear();
    for (const auto& [title, content] : reports)
        Ins->data.push_back(Model::Texts::Recognise(content, goods));
    Ins->infos = std::move(reports);
    Ins->shownPanel = nullptr;
}

const Model::Report* StorySystem::ReportOf(const UIPanel* dialog)
{
    return Ins && dialog && Ins->shownPanel == dialog ? &Ins->shownData : nullptr;
}

std::optional<Model::Report> StorySystem::OnScreen()
{
    if (!Ins->shownPanel || ConfirmPanel() != Ins->shownPanel) return std::nullopt;
    return Ins->shownData;
}

void StorySystem::OpenUI()
{
    auto& infos = Ins->infos;
    Ins->shownPanel = nullptr;
    if (infos.empty()) return;
    auto [title, content] = std::move(infos.front());
    infos.erase(infos.begin());
    Model::Report report = std::move(Ins->data.front());
    Ins->data.erase(Ins->data.begin());
    // A dialog already open refuses this one: the report is dropped, not shown.
    const bool busy = ConfirmPanel() != nullptr;
    Util::OpenPanelConfirm(Numbered(title, ++Ins->batchShown, Ins->batchTotal), content,
                           &StorySystem::OnRead);
    if (busy) return;
    Ins->shown = {std::move(title), std::move(content)};
    Ins->shownData = std::move(report);
    Ins->shownPanel = ConfirmPanel();
}

std::string StorySystem::Numbered(const std::string& title, size_t at, size_t total)
{
    if (total < 2 || at < 1 || at > total) return title;
    return title + "（" + std::to_string(at) + "/" + std::to_string(total) + "）";
}

void StorySystem::OnRead()
{
    OpenUI();
    GameInProgress::Keep();
}
