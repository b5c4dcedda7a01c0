/*
 * Builds the developer's shortcut buttons when the panel opens and ties each one to an action on
 * the game or the leaderboard. OnOpen calls AddButton once per shortcut, and the order of those
 * calls settles which number key each button answers.
 */
#include "UI/Test/PanelTest.h"

#include "Define/Sound.h"
#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/UISystem/UISystem.h"
#include "UI/Main/PanelMain.h"
#include "Util/Loader.h"

#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(PanelTest, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelTest::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("Content", content),
    };
}

// Numbered in order, and each answers its number key (UISystem::ShortcutName).
void PanelTest::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {closeButton, content})) return;
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(PanelPath());
    });
    // The number in the caption is plain text, so it has to be kept in step with the button's
    // place in this list.
    AddButton("1.加现金100000", [] {
        Player::Apply({static_cast<int32_t>(Model::ActionKind::GIFT), 0, 100000, {}});
    });
    AddButton("2.测试排行榜", [] {});
    AddButton("3.清空排行榜", [] { ActorSystem::DeleteAll(); });
    AddButton("4.快进到最后一天",
              [] { Player::Apply(Model::Action::Of(Model::ActionKind::LAST_DAY)); });
}

void PanelTest::OnClose() {}

void PanelTest::AddButton(const std::string& text, std::function<void()> action)
{
    engine::Button* button = Loader::Load<engine::Button>(ButtonPrefab, content);
    if (!button) return;
    // The child count is taken after the load, so it includes the new button: the first one in an
    // empty content is named with ShortcutName(1).
    button->Object().SetName(UISystem::ShortcutName(content->ChildCount()));
    // The action is moved into the listener, which keeps it for presses long after this call has
    // returned.
    button->OnClick().AddListener([action = std::move(action)] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        action();
    });
    if (auto* caption = button->Object().GetComponentInChildren<engine::Text>())
        caption->SetText(text);
}
