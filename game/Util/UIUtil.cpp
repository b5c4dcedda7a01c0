/*
 * Turns requests to the player into positional arguments for the confirm dialog, or into an event
 * for the floating text.
 */
#include "Util/UIUtil.h"

#include "System/Eventer.h"
#include "System/PlayerData.h"
#include "UI/Common/PanelConfirm.h"
#include "Util/Util.h"

void UIUtil::OpenPanelConfirm(const std::string& title, const std::string& content, ClickAction ok,
                              std::optional<ClickAction> cancel, const std::string& okLabel)
{
    Args args{title, content, std::move(ok)};
    if (cancel) args.emplace_back(std::move(*cancel));
    // The label is the fifth argument, so it needs a cancel before it; moving from the optional
    // above leaves it engaged.
    if (cancel && !okLabel.empty()) args.emplace_back(okLabel);
    Util::OpenUI<PanelConfirm>(args);
}

void UIUtil::AddFlyText(const std::string& content)
{
    Eventer::Fire("AddFlyText", Args{content});
}

void UIUtil::OpenHelp(int32_t helpId)
{
    const auto row = PlayerData::Table().TbPopup().GetOrDefault(helpId);
    if (!row) return;
    OpenPanelConfirm(row->Title, row->Content, [] {});
}
