// Feeds arbitrary bytes to the table reader and to the table source compiler.
//
// Properties checked beyond "no crash, no leak, no undefined behaviour":
// - decoding fails only with the reader's own exceptions;
// - a decoded goods or popup table, written back row by row, decodes to the same rows;
// - whatever the source compiler accepts decodes without error and to the end of the bytes.

#include "Gen/ByteBuf.h"
#include "Gen/DuplicateKeyError.h"
#include "Gen/SerializationError.h"
#include "Gen/TableSource.h"
#include "Gen/TableSourceError.h"
#include "Gen/common/TbGlobal.h"
#include "Gen/common/TbPopup.h"
#include "Gen/item/TbItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

void Write(cfg::ByteBuf& buf, const cfg::ItemConfig& row)
{
    row.Serialize(buf);
}

void Write(cfg::ByteBuf& buf, const cfg::PopupConfig& row)
{
    buf.WriteInt(row.Id);
    buf.WriteString(row.Title);
    buf.WriteString(row.Content);
}

template <typename Table> void CheckRoundTrip(const Table& table)
{
    cfg::ByteBuf again;
    again.WriteSize(static_cast<int32_t>(table.DataList().size()));
    for (const auto& row : table.DataList())
        Write(again, *row);
    const Table copy(again);
    Check(again.Remaining() == 0);
    Check(copy.DataList().size() == table.DataList().size());
    for (std::size_t i = 0; i < table.DataList().size(); ++i)
        Check(copy.DataList()[i]->ToString() == table.DataList()[i]->ToString());
}

// Returns whether the bytes decoded as this table.
template <typename Table> bool Decode(const uint8_t* data, std::size_t size)
{
    try {
        cfg::ByteBuf buf(data, size);
        const Table table(buf);
        if constexpr (!std::is_same_v<Table, cfg::common::TbGlobal>) CheckRoundTrip(table);
        return true;
    } catch (const cfg::SerializationError&) {
    } catch (const cfg::DuplicateKeyError&) {
    }
    return false;
}

template <typename Table> void CompileAndDecode(cfg::TableKind kind, std::string_view text)
{
    std::vector<uint8_t> bytes;
    try {
        bytes = cfg::TableSource::Compile(kind, text, "fuzz.tsv");
    } catch (const cfg::TableSourceError&) {
        return;
    }
    cfg::ByteBuf buf(bytes);
    const Table table(buf); // an exception here escapes and is a finding
    Check(buf.Remaining() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Decode<cfg::common::TbGlobal>(data, size);
    Decode<cfg::common::TbPopup>(data, size);
    Decode<cfg::item::TbItem>(data, size);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CompileAndDecode<cfg::common::TbGlobal>(cfg::TableKind::Global, text);
    CompileAndDecode<cfg::common::TbPopup>(cfg::TableKind::Popup, text);
    CompileAndDecode<cfg::item::TbItem>(cfg::TableKind::Item, text);
    return 0;
}
