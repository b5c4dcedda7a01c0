#include "UI/Config/PanelConfig.h"

#include "Define/Sound.h"
#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Data.h"
#include "System/Haptics/Haptics.h"
#include "System/LanguageSystem/GameLanguage.h"
#include "UI/Guide/PanelGuide.h"
#include "UI/Main/PanelMain.h"
#include "UI/Online/PanelOnline.h"
#include "Util/Util.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "engine/ui/Toggle.h"
#include <string>

ENGINE_REGISTER_COMPONENT(PanelConfig, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelConfig::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("Music_Toggle", music),
        BindUIAttribute::Field("Sound_Toggle", sound),
        BindUIAttribute::Field("Vibrate_Toggle", vibrate),
        BindUIAttribute::Field("Music_Slider", musicVolume),
        BindUIAttribute::Field("Sound_Slider", soundVolume),
        BindUIAttribute::Field("Music_Value", musicValue),
        BindUIAttribute::Field("Sound_Value", soundValue),
        BindUIAttribute::Field("Online_Button", online),
        BindUIAttribute::Field("Clear_Button", clear),
        BindUIAttribute::Field("Guide_Button", guide),
        BindUIAttribute::Field("Title_Button", title),
        BindUIAttribute::Field("Language_Button", language),
        BindUIAttribute::Field("Language_Value", languageValue),
    };
}

// The toggles show the stored switches before their handlers exist, so opening the
// dialog plays no click and writes nothing.
void PanelConfig::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {closeButton, music, sound, vibrate, musicVolume, soundVolume,
                                      musicValue, soundValue, online, clear, title}))
        return;
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(PanelPath());
    });
    music->SetIsOn(!Data::Get<bool>("CloseMusic"));
    sound->SetIsOn(!Data::Get<bool>("CloseSound"));
    music->OnValueChanged().AddListener([](bool isOn) { OnMusic(isOn); });
    sound->OnValueChanged().AddListener([](bool isOn) { OnSound(isOn); });
    vibrate->SetIsOn(Haptics::Enabled());
    vibrate->OnValueChanged().AddListener([](bool isOn) {
        Haptics::SetEnabled(isOn);
        AudioSystem::PlaySound(isOn ? Sound::SwitchOn() : Sound::SwitchOff());
        Haptics::Trade(); // what it feels like, when on
    });
    musicVolume->SetValueWithoutNotify(static_cast<float>(AudioSystem::MusicVolume()));
    soundVolume->SetValueWithoutNotify(static_cast<float>(AudioSystem::SoundVolume()));
    ShowVolume(*musicValue, AudioSystem::MusicVolume());
    ShowVolume(*soundValue, AudioSystem::SoundVolume());
    musicVolume->OnValueChanged().AddListener([this](float value) {
        AudioSystem::SetMusicVolume(static_cast<int32_t>(value));
        ShowVolume(*musicValue, AudioSystem::MusicVolume());
    });
    // No click while dragging; the effects' new level is heard on the next one.
    soundVolume->OnValueChanged().AddListener([this](float value) {
        AudioSystem::SetSoundVolume(static_cast<int32_t>(value));
        ShowVolume(*soundValue, AudioSystem::SoundVolume());
    });
    online->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelOnline>(EmptyArgs);
    });
    clear->OnClick().AddListener([] { OnClear(); });
    if (guide)
        guide->OnClick().AddListener([this] {
            AudioSystem::PlaySound(Sound::SwitchOn());
            PanelGuide::Ask();
            UISystem::CloseUIPanel(PanelPath());
        });
    title->OnClick().AddListener([this] { OnTitle(); });
    // Every text on screen follows the switch at once: they are looked up as they are drawn.
    if (language && languageValue) {
        languageValue->SetText(
            std::string(engine::Localization::NativeName(GameLanguage::Current())));
        language->OnClick().AddListener([this] {
            AudioSystem::PlaySound(Sound::SwitchOn());
            GameLanguage::Choose(GameLanguage::Next());
            languageValue->SetText(
                std::string(engine::Localization::NativeName(GameLanguage::Current())));
        });
    }
    if (!UISystem::GetOpenPanel(PanelMain::Prefab)) HideTitleButton();
}

// Over the title screen there is no game to leave: the button would only close the
// dialog, which × does already. The card loses the button's row with it.
void PanelConfig::HideTitleButton()
{
    title->Object().SetActive(false);
    engine::GameObject* window = Util::FindName(&Object(), "Window");
    auto* rect = window ? window->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    engine::Vec2 size = rect->SizeDelta();
    size.y -= TitleRow;
    rect->SetSizeDelta(size);
}

void PanelConfig::OnClose() {}

void PanelConfig::ShowVolume(engine::Text& text, int32_t percent)
{
    text.SetText(std::to_string(percent) + "%");
}

// The switch comes first, so turning the sound off clicks silently and on clicks aloud.
void PanelConfig::OnMusic(bool isOn)
{
    AudioSystem::SetMusic(isOn);
    AudioSystem::PlaySound(isOn ? Sound::SwitchOn() : Sound::SwitchOff());
}

void PanelConfig::OnSound(bool isOn)
{
    AudioSystem::SetSound(isOn);
    AudioSystem::PlaySound(isOn ? Sound::SwitchOn() : Sound::SwitchOff());
}

// The cancel action does nothing; passing one is what shows the cancel button.
void PanelConfig::OnClear()
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    Util::OpenPanelConfirm(
        "警告", "您确认要删除排行榜所有数据吗？", [] { ActorSystem::DeleteAll(); }, [] {}, "删除");
}

void PanelConfig::OnTitle()
{
    UISystem::CloseUIPanel(PanelPath());
    PanelMain::LeaveForTitle();
}
