// Finding records, slots and files by name with the standard unordered map.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace objfile {

// Hashes a std::string and a view of the same bytes alike.
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// A map keyed by names that is searched with a view of a name, making no copy of it.
template <typename Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

// Where each item of a sequence lies, by its name. The map keeps the hash of each name, not the
// name: the sequence holds the names already (nameAt answers the name of the item at a position),
// and a record of tens of thousands of slots would otherwise hold each name twice, once in a
// block of its own.
//
// Items are added at the end and may be taken out anywhere. Each gets an id counting up, so the
// ids in sequence order stay ascending: the map holds ids, and an item's position is found among
// them (at once while nothing before it was taken out, else by a binary search). Taking an item
// out of the middle of a large sequence then renumbers nothing in the map.
class NamePositions
{
public:
    template <typename NameAt>
    std::optional<std::size_t> Find(std::string_view name, NameAt nameAt) const
    {
        const auto [first, last] = m_ids.equal_range(NameHash()(name));
        for (auto it = first; it != last; ++it)
            if (const std::optional<std::size_t> position = PositionOf(it->second);
                position && nameAt(*position) == name)
                return position;
        return std::nullopt;
    }
    // Adds the item at position, whose name is not in the map yet; the positions up to it are
    // the sequence's (those without a name in the map, too).
    void Add(std::string_view name, std::size_t position)
    {
        while (m_idAt.size() <= position)
            m_idAt.push_back(m_nextId++);
        m_ids.emplace(NameHash()(name), m_idAt[position]);
    }
    // Takes out the item that was at position; the items after it have moved one place up.
    void Remove(std::string_view name, std::size_t position);
    void Reserve(std::size_t count)
    {
        m_ids.reserve(count);
        m_idAt.reserve(count);
    }
    void Clear()
    {
        m_ids.clear();
        m_idAt.clear();
        m_nextId = 0;
    }
    bool IsEmpty() const { return m_ids.empty(); }

private:
    std::optional<std::size_t> PositionOf(std::size_t id) const
    {
        if (id < m_idAt.size() && m_idAt[id] == id)   // nothing before it was taken out
            return id;
        const auto found = std::lower_bound(m_idAt.begin(), m_idAt.end(), id);
        if (found == m_idAt.end() || *found != id)
            return std::nullopt;
        return static_cast<std::size_t>(found - m_idAt.begin());
    }

    std::unordered_multimap<std::size_t, std::size_t> m_ids;   // each item's id by the hash of its name
    std::vector<std::size_t> m_idAt;                           // the id of each position, ascending
    std::size_t m_nextId = 0;
};

inline void NamePositions::Remove(std::string_view name, std::size_t position)
{
    if (position >= m_idAt.size())
        return;
    const std::size_t id = m_idAt[position];
    const auto [first, last] = m_ids.equal_range(NameHash()(name));
    for (auto it = first; it != last; ++it)
        if (it->second == id) {
            m_ids.erase(it);
            break;
        }
    m_idAt.erase(m_idAt.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace objfile
