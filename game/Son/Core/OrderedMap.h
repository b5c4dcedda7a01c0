#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Son {

// A map that iterates in insertion order, so that a save file lists its keys in the order
// the game stored them. Lookups go through a hash index; removal keeps the order of the
// remaining entries.
template <class K, class V> class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Stores `value` under `key`, replacing a previous value in its place.
    void Set(const K& key, V value)
    {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        Append(key, std::move(value));
    }

    // Adds a new entry; false, with nothing changed, when `key` is already present.
    bool Add(const K& key, V value)
    {
        if (index.count(key) != 0) return false;
        Append(key, std::move(value));
        return true;
    }

    V* Find(const K& key)
    {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    const V* Find(const K& key) const
    {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    bool Contains(const K& key) const { return index.count(key) != 0; }

    // Removes `key`; false when it was not present.
    bool Remove(const K& key)
    {
        const auto found = index.find(key);
        if (found == index.end()) return false;
        const size_t at = found->second;
        index.erase(found);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries.size(); ++i)
            index[entries[i].first] = i;
        return true;
    }

    void Clear()
    {
        entries.clear();
        index.clear();
    }
    size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    // Iteration is read-only: a changed key would no longer match the index. Values are
    // changed through Find or Set.
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

private:
    void Append(const K& key, V value)
    {
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
    }

    std::vector<value_type> entries;
    std::unordered_map<K, size_t> index;
};

} // namespace Son
