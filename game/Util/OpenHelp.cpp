// The help request, apart from the rest of UIUtil because it needs the popup table.

#include "System/PlayerData.h"
#include "Util/Util.h"

void UIUtil::OpenHelp(int32_t helpId)
{
    const auto row = PlayerData::Table().TbPopup().GetOrDefault(helpId);
    if (!row) return;
    OpenPanelConfirm(row->Title, row->Content, [] {});
}
