/*
 * Shows one ruleset's ten best games and lets the player switch boards. OnOpen settles which entry
 * is the latest and which board to show, then Fill rebuilds the rows from those two fields; the
 * switch changes the board and calls Fill again. The row of the latest game is kept in latestRow,
 * so a change of save state can update its badge without a rebuild.
 */
#include "UI/Rank/PanelRank.h"

#include "Define/Sound.h"
#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/RulesetChoice.h"
#include "System/UISystem/UISystem.h"
#include "UI/Rank/ControlRank.h"

#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <any>
#include <memory>

ENGINE_REGISTER_COMPONENT(PanelRank, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelRank::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("Content", content),
        BindUIAttribute::Field("BoardButton", boardButton),
    };
}

// Opened from the game-over screen, the argument is the entry just saved: its row is
// highlighted so the player finds the game they just played.
void PanelRank::OnOpen(const ::Args& args)
{
    if (!Util::AllBound(PanelPath(), {closeButton, content})) return;
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(PanelPath());
    });
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
    // argument opens the panel as if none were given.
    const auto* given = args.empty() ? nullptr : std::any_cast<std::shared_ptr<Actor>>(&args[0]);
    latest = given ? *given : nullptr;
    board = latest ? static_cast<Model::RulesetKind>(latest->Kind) : RulesetChoice::Chosen();
    Fill();
    // Goes through latestRow rather than capturing a row, because each Fill replaces the rows.
    Scope()->Listen(std::string(Data::StateChanged), [this](const ::Args&) {
        if (latestRow) latestRow->ShowSaveState(Data::State());
    });
    // Checked last, so a panel without the switch still shows its board and closes.
    if (!Util::AllBound(PanelPath(), {boardButton})) return;
    boardButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        board = RulesetChoice::Other(board);
        Fill();
    });
}

std::string PanelRank::BoardLabel(Model::RulesetKind kind)
{
    return std::string(RulesetChoice::Name(kind)) + "榜";
}

void PanelRank::Fill()
{
    // Cleared before the old rows go, so the state listener cannot reach a destroyed one. It stays
    // null when the latest game is not among the rows shown.
    latestRow = nullptr;
    while (content->ChildCount() > 0) {
        engine::GameObject* row = content->GetChild(0);
        row->SetActive(false);
        // Detaching the row lowers the child count at once, so the loop does not depend on when
        // Destroy removes the object.
        row->SetParent(nullptr);
        engine::GameObject::Destroy(row);
    }
    if (boardButton)
        if (engine::GameObject* label = Util::FindName(&boardButton->Object(), "Label"))
            if (auto* text = label->GetComponent<engine::Text>()) text->SetText(BoardLabel(board));
    const ActorList best = ActorSystem::GetRank(10, board);
    for (size_t i = 0; i < best.size(); ++i)
        if (auto* row = AddControl<ControlRank>(content)) {
            row->Init(static_cast<int32_t>(i) + 1, *best[i]);
            // Compares pointers, so another game with the same name and score is not highlighted.
            if (latest && latest == best[i]) {
                row->Highlight();
                latestRow = row;
            }
        }
}

void PanelRank::OnClose()
{
    latestRow = nullptr;
    latest = nullptr;
}
