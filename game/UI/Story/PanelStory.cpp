#include "UI/Story/PanelStory.h"

#include "Define/Sound.h"
#include "Model/HardRules.h"
#include "Model/Int32Math.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/RulesetChoice.h"
#include "UI/Main/PanelMain.h"
#include "UI/Title/PanelTitle.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(PanelStory, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelStory::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("NewButton", newButton),
        BindUIAttribute::Field("Line2", numbersLine),
    };
}

void PanelStory::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {closeButton, newButton})) return;
    closeButton->OnClick().AddListener([this] { OnCloseButton(); });
    newButton->OnClick().AddListener([this] { OnNewButton(); });
    TellTheNumbers();
}

// The story's numbers come from the start table and the day step's own interest, so the
// story says what day 1 will show, whatever the table holds.
void PanelStory::TellTheNumbers()
{
    if (!Util::AllBound(PanelPath(), {numbersLine})) return;
    const Model::Ruleset rules =
        Model::HardRules::ForKind(PlayerData::Classic(), RulesetChoice::Chosen());
    const int32_t money = rules.StartMoney, debt = rules.StartDebt;
    const int32_t cash1 =
        std::max(0, WrapAdd(money, PlayerData::Interest(rules.StartMoneyRate, money)));
    const int32_t debt1 = WrapAdd(debt, PlayerData::Interest(rules.StartDebtRate, debt));
    numbersLine->SetText("如今你兜里只剩" + std::to_string(money) + "元，还欠着放贷人" +
                         std::to_string(debt) + "元，利息每天一成——明早一睁眼，就是现金" +
                         std::to_string(cash1) + "元、欠款" + std::to_string(debt1) + "元。");
}

void PanelStory::OnClose() {}

// The title opens before this screen closes, so the title music starts anew.
void PanelStory::OnCloseButton()
{
    AudioSystem::PlaySound(Sound::SwitchOff());
    Util::OpenUI<PanelTitle>(EmptyArgs);
    UISystem::CloseUIPanel(PanelPath());
}

// The model is reset only here, so going back to the title leaves the last game alone.
void PanelStory::OnNewButton()
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    UISystem::CloseUIPanel(PanelPath());
    Player::NewGame(RulesetChoice::Chosen());
    Util::OpenUI<PanelMain>(EmptyArgs);
}
