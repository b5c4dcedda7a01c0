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
    static constexpr int32_t __ID__ = 1753765614;

    explicit PopupConfig(ByteBuf& buf);
    static std::shared_ptr<const PopupConfig> DeserializePopupConfig(ByteBuf& buf);

    int32_t GetTypeId() const override { return __ID__; }
    void ResolveRef(const Tables&) const {}
    std::string ToString() const override;

    int32_t Id = 0;
    std::string Title;
    std::string Content;
};

} // namespace cfg
