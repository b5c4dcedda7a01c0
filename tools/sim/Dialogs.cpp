#include "Dialogs.h"

#include "System/UISystem/UISystem.h"
#include "UI/Common/PanelConfirm.h"
#include "UI/Over/PanelOver.h"

#include <any>
#include <functional>
#include <string>

// The OK button closes the dialog before it runs its action, and the action may open the
// next dialog: the loop takes the arguments first, as the button does.
std::vector<Dialogs::Shown> Dialogs::AnswerAll()
{
    std::vector<Shown> shown;
    const std::string path(PanelConfirm::Prefab);
    while (UIPanel* panel = UISystem::GetOpenPanel(path)) {
        const Args args = panel->Args();
        shown.push_back(
            {std::any_cast<std::string>(args.at(0)), std::any_cast<std::string>(args.at(1))});
        const auto ok = std::any_cast<std::function<void()>>(args.at(2));
        UISystem::CloseUIPanel(path);
        if (ok) ok();
    }
    return shown;
}

bool Dialogs::GameIsOver()
{
    return UISystem::GetOpenPanel(PanelOver::Prefab) != nullptr;
}
