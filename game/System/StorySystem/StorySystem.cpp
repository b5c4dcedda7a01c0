/*
 * Keeps one report dialog in step with the game's queue of unread reports. Show opens the oldest
 * and remembers both dialog and report; OnRead marks it read and calls Show again, while Update
 * notices a dialog that went away otherwise and only marks it read. The remembered dialog pointer
 * tells whether a report is pending, so Read clears it and a second call does nothing.
 */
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

void StorySystem::Show()
{
    if (!Ins) return;
    Ins->shownPanel = nullptr;
    const Model::Game& game = PlayerData::Game();
    if (game.Over || game.Reports->empty() || Util::OpenConfirm()) return;
    // The day's reports are in the journal too, so where the one on screen stands among
    // them reads the same in a game continued halfway through them.
    size_t today = 0;
    for (const Model::JournalEntry& entry : *game.Entries)
        if (entry.KindOf() == Model::EntryKind::REPORT && entry.Day == game.Day) ++today;
    const size_t unread = game.Reports->size();
    // With 3 reports today and 2 still unread, this gives 3 - 2 + 1 = 2, titled 2/3. More unread
    // than journalled today gives 0, which Numbered turns into the bare title.
    const size_t at = today >= unread ? today - unread + 1 : 0;
    const Model::Report report = game.Reports->front();
    Util::OpenPanelConfirm(Numbered(Model::Texts::ReportTitle, at, today),
                           Model::Texts::Sentence(report, PlayerData::Rules()),
                           &StorySystem::OnRead);
    // Stored before the dialog's OnOpen runs, which the engine starts later and which asks
    // ReportOf for this report.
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

std::string StorySystem::Numbered(std::string_view title, size_t at, size_t total)
{
    if (total < 2 || at < 1 || at > total) return std::string(title);
    return std::string(title) + "（" + std::to_string(at) + "/" + std::to_string(total) + "）";
}

void StorySystem::OnRead()
{
    if (Read()) Show();
}
