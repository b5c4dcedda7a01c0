#pragma once

#include "System/Args.h"
#include "System/Scope.h"
#include "System/UISystem/Control.h"
#include "System/UISystem/UILayer.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

// A screen or dialog: the component on the root of a panel resource. The panel manager
// sets its path, arguments and scope and binds it while opening; the engine's start of
// the object then runs OnOpen, so a panel closed before its first frame never opens.
//
// Each panel class names its prefab once, in `static constexpr std::string_view Prefab`:
// UISystem opens it from there, and its registration (ENGINE_REGISTER_COMPONENT) records
// it, so the script driver finds the panel by its class name. A new screen is its class
// and its prefab.
class UIPanel : public Control {
public:
    // Data
    const std::string& PanelPath() const { return panelPath; }
    void SetPanelPath(std::string value) { panelPath = std::move(value); }
    const ::Args& Args() const { return args; }
    void SetArgs(::Args value) { args = std::move(value); }
    const std::shared_ptr<::Scope>& Scope() const { return scope; }
    void SetScope(std::shared_ptr<::Scope> value) { scope = std::move(value); }

    // Events
    virtual void OnOpen(const ::Args& args) = 0;
    virtual void OnClose() = 0;
    virtual UILayer GetLayer() { return UILayer::NORMAL; }
    // The phone's Back on this panel (UISystem::OnUnhandledKey): what the panel's own way
    // back does. A dialog's is its close button, as Escape presses it; a screen with a
    // way back of its own says so by overriding this. Nothing where there is none.
    virtual void Back() { PressOwn(CloseButtonName); }

    // Presses this panel's button of that object name, as a click would, if the player
    // could click it now (shown and interactable); false if not.
    bool PressOwn(std::string_view name);

    static constexpr std::string_view CloseButtonName = "CloseButton";

    // OnClose, then the scope goes (and with it every listener the panel registered), then
    // the object is destroyed at the end of the frame. Called by UISystem::CloseUIPanel.
    void Delete();

    void Start() override { OnOpen(args); }
    // A panel destroyed without being closed (the whole UI going down at the end of a
    // run) takes its scope and its registration along, so nothing outlives it.
    void OnDestroy() override;

protected:
    void Close();

private:
    std::string panelPath;
    ::Args args;
    std::shared_ptr<::Scope> scope;
};

// A panel class that can be opened by type: a UIPanel naming its prefab.
template <class T>
concept PanelType = std::derived_from<T, UIPanel> && requires
{
    {
        T::Prefab
        } -> std::convertible_to<std::string_view>;
};
