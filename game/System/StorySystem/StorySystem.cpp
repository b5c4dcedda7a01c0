#include "System/StorySystem/StorySystem.h"

#include "Model/Texts.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"

#include <string>

ENGINE_REGISTER_COMPONENT(StorySystem, ENGINE_NO_PROPERTIES);

void StorySystem::Awake()
{
    SystemInit(this, "story");
}

void StorySystem::Update()
{
    if (shownPanel && Util::OpenConfirm() != shownPanel) Read();
}

void StorySystem::ShowNext()
{
    if (!Ins) return;
    Ins->shownPanel = nullptr;
    const Model::Game& game = PlayerData::Game();
    if (game.Over || game.Reports->empty() || Util::OpenConfirm()) return;
    const Model::Report report = game.Reports->front();
    Util::OpenPanelConfirm(std::string(Model::Texts::ReportTitle),
                           Model::Texts::Sentence(report, PlayerData::Rules()),
                           &StorySystem::OnRead);
    Ins->shownData = report;
    Ins->shownPanel = Util::OpenConfirm();
}

const Model::Report* StorySystem::ReportOf(const UIPanel* dialog)
{
    return Ins && dialog && Ins->shownPanel == dialog ? &Ins->shownData : nullptr;
}

std::optional<Model::Report> StorySystem::OnScreen()
{
    if (!Ins || !Ins->shownPanel || Util::OpenConfirm() != Ins->shownPanel) return std::nullopt;
    return Ins->shownData;
}

bool StorySystem::Read()
{
    if (!Ins->shownPanel) return false;
    Ins->shownPanel = nullptr;
    Player::Apply(Model::Action::Of(Model::ActionKind::READ));
    return true;
}

void StorySystem::OnRead()
{
    if (Read()) ShowNext();
}
