// The confirm request, apart from the rest of UIUtil because it needs the dialog's type.

#include "UI/Common/PanelConfirm.h"
#include "Util/Util.h"

void UIUtil::OpenPanelConfirm(const std::string& title, const std::string& content, ClickAction ok,
                              std::optional<ClickAction> cancel)
{
    Args args{title, content, std::move(ok)};
    if (cancel) args.emplace_back(std::move(*cancel));
    Util::OpenUI<PanelConfirm>(args);
}
