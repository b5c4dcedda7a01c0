#pragma once

#include "System/UISystem/UIPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

// The game's one message box: a title, a text that may hold colour tags, an OK button
// running the caller's action and, when one was given, a cancel button running another.
// OK and cancel close the dialog before their action runs, so an action may ask for the
// next dialog; the close button runs neither.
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

    void CloseAndRun(const ClickAction& action, bool switchOn);

    engine::Button* closeButton = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* contentText = nullptr;
    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
};
