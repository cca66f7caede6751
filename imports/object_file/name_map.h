// Finding records, slots and files by name with the standard unordered map.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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
class NamePositions
{
public:
    template <typename NameAt>
    std::optional<std::size_t> Find(std::string_view name, NameAt nameAt) const
    {
        const auto [first, last] = m_positions.equal_range(NameHash()(name));
        for (auto it = first; it != last; ++it)
            if (nameAt(it->second) == name)
                return it->second;
        return std::nullopt;
    }
    // Adds an item whose name is not in the map yet.
    void Add(std::string_view name, std::size_t position) { m_positions.emplace(NameHash()(name), position); }
    // Takes out the item that was at position; the items after it have moved one place up.
    void Remove(std::string_view name, std::size_t position);
    // The same, told the names (nameAt, as they stand before the move) and the number of items:
    // with few items after the one taken out (a record renewed near the end of a large file) only
    // those are found again, rather than every entry looked at.
    template <typename NameAt>
    void Remove(std::string_view name, std::size_t position, std::size_t count, NameAt nameAt)
    {
        constexpr std::size_t kFewAfter = 4;   // as a share: at most a quarter of the entries
        if (position >= count || (count - position - 1) * kFewAfter > m_positions.size()) {
            Remove(name, position);
            return;
        }
        Erase(name, position);
        for (std::size_t moved = position + 1; moved < count; ++moved) {
            const auto [first, last] = m_positions.equal_range(NameHash()(nameAt(moved)));
            for (auto it = first; it != last; ++it)
                if (it->second == moved) {
                    it->second = moved - 1;
                    break;
                }
        }
    }
    void Reserve(std::size_t count) { m_positions.reserve(count); }
    void Clear() { m_positions.clear(); }
    bool IsEmpty() const { return m_positions.empty(); }

private:
    // Takes out the entry of the item at position; the others stay as they are.
    void Erase(std::string_view name, std::size_t position);

    std::unordered_multimap<std::size_t, std::size_t> m_positions;   // by the hash of the name
};

inline void NamePositions::Erase(std::string_view name, std::size_t position)
{
    const auto [first, last] = m_positions.equal_range(NameHash()(name));
    for (auto it = first; it != last; ++it)
        if (it->second == position) {
            m_positions.erase(it);
            break;
        }
}

inline void NamePositions::Remove(std::string_view name, std::size_t position)
{
    Erase(name, position);
    for (auto& entry : m_positions)
        if (entry.second > position)
            --entry.second;
}

} // namespace objfile
