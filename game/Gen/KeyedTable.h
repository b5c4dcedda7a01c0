#pragma once

#include "Gen/ByteBuf.h"
#include "Gen/DuplicateKeyError.h"
#include "Gen/KeyNotFoundError.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cfg {

class Tables;

// What the goods and popup tables have in common: rows keyed by their Id, kept both in a
// map for lookups and in a list in file order, each row shared by the two.
template <typename Row> class KeyedTable {
public:
    using RowPtr = std::shared_ptr<const Row>;

    const std::unordered_map<int32_t, RowPtr>& DataMap() const { return _dataMap; }
    const std::vector<RowPtr>& DataList() const { return _dataList; }

    // The row with this Id, or null.
    RowPtr GetOrDefault(int32_t key) const
    {
        const auto found = _dataMap.find(key);
        return found == _dataMap.end() ? nullptr : found->second;
    }

    // The row with this Id; a missing Id is the caller's mistake and raises.
    RowPtr Get(int32_t key) const
    {
        const auto found = _dataMap.find(key);
        if (found == _dataMap.end()) throw KeyNotFoundError(tableName, key);
        return found->second;
    }

    RowPtr operator[](int32_t key) const { return Get(key); }

    void ResolveRef(const Tables& tables) const
    {
        for (const auto& row : _dataList)
            row->ResolveRef(tables);
    }

protected:
    using Reader = RowPtr (*)(ByteBuf&);

    // A count of zero or below means no rows. Rows are not reserved ahead: a corrupt count
    // must fail on the first missing byte, not on a huge allocation.
    KeyedTable(ByteBuf& buf, Reader read, std::string tableName) : tableName(std::move(tableName))
    {
        const int32_t n = buf.ReadSize();
        for (int32_t i = 0; i < n; ++i)
            Add(read(buf));
    }

private:
    void Add(RowPtr row)
    {
        if (!_dataMap.emplace(row->Id, row).second) throw DuplicateKeyError(tableName, row->Id);
        _dataList.push_back(std::move(row));
    }

    std::string tableName;
    std::unordered_map<int32_t, RowPtr> _dataMap;
    std::vector<RowPtr> _dataList;
};

} // namespace cfg
