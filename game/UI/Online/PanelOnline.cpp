/*
 * Edits whether the player takes part online and which server is used, and tells how many games
 * wait to be sent. The toggle takes effect at once, the address when editing ends or the panel
 * closes; both go to OnlineSystem, and the panel holds no copy beyond its widgets. Update redraws
 * the queue line when the system's version moves.
 */
#include "UI/Online/PanelOnline.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/OnlineSystem/OnlineSystem.h"
#include "System/UISystem/UISystem.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

ENGINE_REGISTER_COMPONENT(PanelOnline, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelOnline::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("Online_Toggle", online),
        BindUIAttribute::Field("Server_Input", server),
        BindUIAttribute::Field("Queue_Text", queueText),
    };
}

// The stored settings are shown before the handlers exist, so showing them stores nothing.
void PanelOnline::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {closeButton, online, server, queueText})) return;
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(PanelPath());
    });
    online->SetIsOn(OnlineSystem::Enabled());
    server->SetText(OnlineSystem::Server());
    online->OnValueChanged().AddListener([](bool isOn) {
        AudioSystem::PlaySound(isOn ? Sound::SwitchOn() : Sound::SwitchOff());
        OnlineSystem::SetEnabled(isOn);
    });
    // Taken when the typing ends, not at every character: each change of address forgets
    // the boards read and asks again.
    server->OnEndEdit().AddListener([](const std::string& text) {
        // Leaving the field without a change also ends an edit, and must not cost the boards
        // already read.
        if (text != OnlineSystem::Server()) OnlineSystem::SetServer(text);
    });
    ShowQueue();
}

// Closed while still typing: what was typed counts.
void PanelOnline::OnClose()
{
    // The field is null when binding failed, since closing can follow an opening that stopped
    // early. An address already stored at the end of the edit compares equal and is not set again.
    if (server && server->GetText() != OnlineSystem::Server())
        OnlineSystem::SetServer(server->GetText());
}

void PanelOnline::Update()
{
    if (queueText && shown != OnlineSystem::Version()) ShowQueue();
}

void PanelOnline::ShowQueue()
{
    shown = OnlineSystem::Version();
    const size_t queued = OnlineSystem::Queued();
    // Waiting games are reported first, even with the setting off; the invitation to switch it on
    // shows only when nothing is queued.
    if (queued > 0)
        queueText->SetText("还有 " + std::to_string(queued) +
                           " 局成绩等待提交，连上服务器后自动发送");
    else if (!OnlineSystem::Enabled())
        queueText->SetText("开启后，每局成绩会由服务器重放验证，再登上全球排行");
    else
        queueText->SetText("没有待提交的成绩");
}
