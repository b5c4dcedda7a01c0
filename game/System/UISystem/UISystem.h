#pragma once

#include "System/Args.h"
#include "System/BaseSystem.h"
#include "System/UISystem/LayerMgr.h"
#include "System/UISystem/UIPanel.h"

#include "engine/input/Input.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// Opens and closes panels by type, at most one per resource path.
class UISystem : public BaseSystem<UISystem> {
public:
    // Opens a panel of type T from its prefab (T::Prefab) with `args`: none if one is
    // already open (the arguments are dropped) or its resource is missing. OnOpen runs
    // later, when the engine starts it.
    template <PanelType T> static T* OpenUIPanel(const ::Args& args)
    {
        UIPanel* panel =
            Open(std::string(T::Prefab), args, [](engine::GameObject& root) -> UIPanel* {
                T* own = root.GetComponent<T>();
                return own ? own : &root.AddComponent<T>();
            });
        return static_cast<T*>(panel);
    }
    // Forgets the panel at once, so the same type can open again in the same call chain,
    // then deletes it; a path that is not open does nothing.
    static void CloseUIPanel(const std::string& panelPath);
    // The open panel of that path, or none (the script driver looks panels up this way).
    static UIPanel* GetOpenPanel(std::string_view panelPath);

    // The dialog the player faces: the last open panel on the normal layer, or none. While
    // one is open, the keyboard reaches only its controls, as the pointer does.
    static UIPanel* TopDialog();
    // The screen under the dialogs: the last open panel on the static layer, or none.
    static UIPanel* TopScreen();
    // The object name of a dialog's entry that the digit key `number` (1 to 9) presses.
    static std::string ShortcutName(int number);
    // Keys no control used: Escape is the top dialog's close button, Enter its OK button
    // and a digit its entry of that number, exactly as a click on them would be. Back is
    // the top dialog's way back, or with none open the screen's (UIPanel::Back), so
    // that pressing it again and again walks back the way the player came.
    static void OnUnhandledKey(engine::Key key);

    void Awake() override;
    void Start() override;

    LayerMgr* layer = nullptr;
    std::map<std::string, UIPanel*, std::less<>> panels;

private:
    using PanelOf = std::function<UIPanel*(engine::GameObject& root)>;
    static UIPanel* Open(const std::string& path, const ::Args& args, const PanelOf& panelOf);
    static void FadeIn(engine::GameObject& root);
    static UIPanel* TopOn(const engine::GameObject* layer);
};
