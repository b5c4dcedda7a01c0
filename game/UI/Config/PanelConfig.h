#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
class Slider;
class Text;
class Toggle;
} // namespace engine

// Settings: music and sound switches and volumes, and the vibration switch, kept across runs,
// the first game's guide once more, wiping the leaderboard after a warning, and leaving the
// game for the title screen.
class PanelConfig : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Config/PanelConfig";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void OnTitle();
    void HideTitleButton();
    // The title button's height and the gap above it.
    static constexpr float TitleRow = 120;
    static void OnMusic(bool isOn);
    static void OnSound(bool isOn);
    static void OnClear();
    static void ShowVolume(engine::Text& text, int32_t percent);

    engine::Button* closeButton = nullptr;
    engine::Toggle* music = nullptr;
    engine::Toggle* sound = nullptr;
    engine::Toggle* vibrate = nullptr;
    engine::Slider* musicVolume = nullptr;
    engine::Slider* soundVolume = nullptr;
    engine::Text* musicValue = nullptr;
    engine::Text* soundValue = nullptr;
    engine::Button* online = nullptr;
    engine::Button* clear = nullptr;
    // Beyond the settings' own widgets: the guide once more.
    engine::Button* guide = nullptr;
    engine::Button* title = nullptr;
    engine::Button* language = nullptr;
    engine::Text* languageValue = nullptr;
};
