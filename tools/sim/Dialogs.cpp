#include "Dialogs.h"

#include "Define/UIPath.h"
#include "System/UISystem/UISystem.h"
#include "UI/Common/PanelConfirm.h"
#include "UI/Over/PanelOver.h"

#include <any>
#include <functional>

namespace {

UIPanel* OpenPanel(const std::optional<std::string>& path)
{
    return path ? UISystem::GetOpenPanel(*path) : nullptr;
}

} // namespace

// The OK button closes the dialog before it runs its action, and the action may open the
// next dialog: the loop takes the arguments first, as the button does.
std::vector<Dialogs::Shown> Dialogs::AnswerAll()
{
    std::vector<Shown> shown;
    const auto path = UIPath::Get<PanelConfirm>();
    while (UIPanel* panel = OpenPanel(path)) {
        const Args args = panel->Args();
        shown.push_back(
            {std::any_cast<std::string>(args.at(0)), std::any_cast<std::string>(args.at(1))});
        const auto ok = std::any_cast<std::function<void()>>(args.at(2));
        UISystem::CloseUIPanel(*path);
        if (ok) ok();
    }
    return shown;
}

bool Dialogs::GameIsOver()
{
    return OpenPanel(UIPath::Get<PanelOver>()) != nullptr;
}
