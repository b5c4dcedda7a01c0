#pragma once

#include "Gen/RecordBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cfg {

class ByteBuf;
class Tables;

// The title and text of one help popup; help buttons name it by Id.
class PopupConfig : public RecordBase {
public:
    explicit PopupConfig(ByteBuf& buf);
    static std::shared_ptr<const PopupConfig> DeserializePopupConfig(ByteBuf& buf);

    void ResolveRef(const Tables&) const {}
    std::string ToString() const override;

    int32_t Id = 0;
    std::string Title;
    std::string Content;
};

} // namespace cfg
