#pragma once

#include "System/UISystem/UIPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

// The game's one message box: a title, a text that may hold colour tags, an OK button
// running the caller's action and, when one was given, a cancel button running another.
// OK and cancel close the dialog before their action runs, so an action may ask for the
// next dialog; the close button runs neither. Over the main screen the header names the
// day; a daily report shows its change large above its sentence; the card is as tall as
// its text.
class PanelConfirm : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Common/PanelConfirm";

    void OnOpen(const ::Args& args) override;
    void OnClose() override {}

protected:
    std::vector<BindUIAttribute> Bindings() override
    {
        return {
            BindUIAttribute::Field("CloseButton", closeButton),
            BindUIAttribute::Field("TitleText", titleText),
            BindUIAttribute::Field("ContentText", contentText),
            BindUIAttribute::Field("OKButton", okButton),
            BindUIAttribute::Field("CancelButton", cancelButton),
            BindUIAttribute::Field("Window", window),
            BindUIAttribute::Field("DayText", dayText),
            BindUIAttribute::Field("DeltaText", deltaText),
        };
    }

private:
    using ClickAction = std::function<void()>;

    // What the handlers of one opening share.
    struct OkState {
        PanelConfirm* panel;
        ClickAction okAction;
    };
    struct CancelState {
        ClickAction cancelAction;
        std::shared_ptr<OkState> ok;
    };

    // Added after the texts are set, so they change nothing of what the dialog does.
    void Bind(const ::Args& args);
    void ShowDayAndDelta();
    void FitToText();
    void PlaceButtons();

    engine::Button* closeButton = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* contentText = nullptr;
    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::RectTransform* window = nullptr;
    engine::Text* dayText = nullptr;
    engine::Text* deltaText = nullptr;
};
