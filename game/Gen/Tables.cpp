#include "Gen/Tables.h"

#include "Gen/TableLoadError.h"

#include <exception>

namespace cfg {

Tables::Tables(const Loader& loader)
    : tbGlobal(Load<common::TbGlobal>(loader, "common_tbglobal")),
      tbPopup(Load<common::TbPopup>(loader, "common_tbpopup")),
      tbItem(Load<item::TbItem>(loader, "item_tbitem"))
{
    ResolveRef();
}

template <typename Table> Table Tables::Load(const Loader& loader, const std::string& file)
{
    try {
        ByteBuf buf = loader(file);
        return Table(buf);
    } catch (const TableLoadError&) {
        throw;
    } catch (const std::exception& e) {
        throw TableLoadError(file, e.what());
    }
}

// The present records refer to no other table, so this changes nothing; it stays so that
// a record with references gets them resolved once every table exists.
void Tables::ResolveRef() const
{
    tbGlobal.ResolveRef(*this);
    tbPopup.ResolveRef(*this);
    tbItem.ResolveRef(*this);
}

} // namespace cfg
