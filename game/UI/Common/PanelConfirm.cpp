#include "UI/Common/PanelConfirm.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/UISystem/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

#include <string>

ENGINE_REGISTER_COMPONENT(PanelConfirm, ENGINE_NO_PROPERTIES);

namespace {

template <class T> const T* Element(const Args& args, size_t index)
{
    return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

} // namespace

// NOTE: a resource that lacks one of the bound children leaves that field none; the
// dialog then skips that widget rather than failing on it.
void PanelConfirm::OnOpen(const ::Args& args)
{
    auto state = std::make_shared<OkState>(OkState{this, {}});
    if (closeButton)
        closeButton->OnClick().AddListener([state] {
            AudioSystem::PlaySound(Sound::SwitchOff());
            UISystem::CloseUIPanel(state->panel->PanelPath());
        });
    const auto* title = Element<std::string>(args, 0);
    const auto* content = Element<std::string>(args, 1);
    if (!title || !content) return;
    if (titleText) titleText->SetText(*title);
    if (contentText) contentText->SetText(*content);
    const auto* ok = Element<ClickAction>(args, 2);
    if (!ok) return;
    state->okAction = *ok;
    if (okButton)
        okButton->OnClick().AddListener([state] {
            AudioSystem::PlaySound(Sound::SwitchOn());
            UISystem::CloseUIPanel(state->panel->PanelPath());
            if (state->okAction) state->okAction();
        });
    if (cancelButton) cancelButton->Object().SetActive(args.size() == 4);
    if (args.size() != 4) return;
    const auto* cancel = Element<ClickAction>(args, 3);
    if (!cancel || !cancelButton) return;
    auto cancelState = std::make_shared<CancelState>(CancelState{*cancel, state});
    cancelButton->OnClick().AddListener([cancelState] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(cancelState->ok->panel->PanelPath());
        if (cancelState->cancelAction) cancelState->cancelAction();
    });
}
