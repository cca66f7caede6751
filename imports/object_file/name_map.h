// Finding records, slots and files by name.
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
// them (at once while nothing before it, or everything before it, was taken out, else by a binary
// search). Taking an item out of the middle of a large sequence then renumbers nothing in the map,
// and the list of ids shifts on the item's shorter side: a list whose first items are taken out
// and added again at its end (the clipboard's list of copied components) shifts nothing.
// Takes the item at position (counted from front) out of items, shifting those on its shorter
// side: the ones before it move up a place and front grows, or the ones after it move down. The
// items before front are dropped once they are half of the vector, so taking out the first item
// again and again costs no more per item than taking out the last.
template <typename Item>
void EraseOnShorterSide(std::vector<Item>& items, std::size_t& front, std::size_t position)
{
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(front);
    const auto at = first + static_cast<std::ptrdiff_t>(position);
    if (position >= (items.size() - front) / 2) {
        items.erase(at);
        return;
    }
    std::move_backward(first, at, at + 1);
    ++front;
    if (front * 2 > items.size()) {
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(front));
        front = 0;
    }
}

class NamePositions
{
public:
    template <typename NameAt>
    std::optional<std::size_t> Find(std::string_view name, NameAt nameAt) const
    {
        if (m_size == 0)
            return std::nullopt;
        const std::size_t hash = NameHash()(name);
        for (std::size_t at = hash & Mask(); m_table[at].id != kNoId; at = (at + 1) & Mask())
            if (m_table[at].hash == hash)
                if (const std::optional<std::size_t> position = PositionOf(m_table[at].id);
                    position && nameAt(*position) == name)
                    return position;
        return std::nullopt;
    }
    // Adds the item at position, whose name is not in the map yet; the positions up to it are
    // the sequence's (those without a name in the map, too).
    void Add(std::string_view name, std::size_t position)
    {
        while (Count() <= position)
            m_idAt.push_back(m_nextId++);
        ReserveTable(m_size + 1);
        Insert({NameHash()(name), m_idAt[m_front + position]});
        ++m_size;
    }
    // Takes out the item that was at position; the items after it have moved one place up.
    void Remove(std::string_view name, std::size_t position);
    void Reserve(std::size_t count)
    {
        m_idAt.reserve(count);
        ReserveTable(count);
    }
    void Clear()
    {
        m_table.clear();
        m_size = 0;
        m_idAt.clear();
        m_front = 0;
        m_nextId = 0;
    }
    bool IsEmpty() const { return m_size == 0; }

private:
    // The map is one block of entries, found by linear probing from the slot the hash gives and
    // kept at most half full: a look-up reads one place in memory, where a map of nodes would
    // read a bucket and then a node allocated elsewhere (scattered over the heap in a program
    // that has run a while). A removal moves the entries after it back, so no marks of removed
    // entries lengthen later searches.
    struct Entry
    {
        std::size_t hash = 0;
        std::size_t id = kNoId;
    };
    static constexpr std::size_t kNoId = static_cast<std::size_t>(-1);
    static constexpr std::size_t kLeastSlots = 64;

    // Makes room for this many entries, keeping the table at most half full.
    void ReserveTable(std::size_t count)
    {
        if (count * 2 <= m_table.size())
            return;
        std::size_t slots = kLeastSlots;
        while (slots < count * 2)
            slots *= 2;
        std::vector<Entry> old(slots);
        old.swap(m_table);
        for (const Entry& entry : old)
            if (entry.id != kNoId)
                Insert(entry);
    }
    std::size_t Mask() const { return m_table.size() - 1; }
    // Puts an entry into the first free slot of its run; the table has room.
    void Insert(const Entry& entry)
    {
        std::size_t at = entry.hash & Mask();
        while (m_table[at].id != kNoId)
            at = (at + 1) & Mask();
        m_table[at] = entry;
    }

    // The positions held, and the id at one of them.
    std::size_t Count() const { return m_idAt.size() - m_front; }
    std::size_t IdAt(std::size_t position) const { return m_idAt[m_front + position]; }

    std::optional<std::size_t> PositionOf(std::size_t id) const
    {
        const std::size_t count = Count();
        const std::size_t removed = m_nextId - count;   // every id given out and not held any more
        if (id >= removed && id - removed < count && IdAt(id - removed) == id)   // all before it taken out
            return id - removed;
        if (id < count && IdAt(id) == id)   // nothing before it taken out
            return id;
        const auto begin = m_idAt.begin() + static_cast<std::ptrdiff_t>(m_front);
        const auto found = std::lower_bound(begin, m_idAt.end(), id);
        if (found == m_idAt.end() || *found != id)
            return std::nullopt;
        return static_cast<std::size_t>(found - begin);
    }

    std::vector<Entry> m_table;   // a power of two of entries, or none
    std::size_t m_size = 0;       // entries in the table
    // The id of each position from m_front on, ascending; those before m_front were taken out.
    std::vector<std::size_t> m_idAt;
    std::size_t m_front = 0;
    std::size_t m_nextId = 0;
};

inline void NamePositions::Remove(std::string_view name, std::size_t position)
{
    if (position >= Count())
        return;
    const std::size_t id = IdAt(position);
    if (m_size > 0) {
        const std::size_t hash = NameHash()(name);
        std::size_t at = hash & Mask();
        while (m_table[at].id != kNoId && !(m_table[at].hash == hash && m_table[at].id == id))
            at = (at + 1) & Mask();
        if (m_table[at].id != kNoId) {
            // Moves back each later entry of the run that may sit at the freed slot: one whose
            // home slot is not between the freed slot and where it sits.
            --m_size;
            for (std::size_t next = (at + 1) & Mask(); m_table[next].id != kNoId; next = (next + 1) & Mask()) {
                const std::size_t home = m_table[next].hash & Mask();
                if (((next - home) & Mask()) >= ((next - at) & Mask())) {
                    m_table[at] = m_table[next];
                    at = next;
                }
            }
            m_table[at] = Entry{};
        }
    }
    EraseOnShorterSide(m_idAt, m_front, position);
}

} // namespace objfile
