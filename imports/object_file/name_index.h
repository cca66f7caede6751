// Finds an item of a vector by its name in constant time without a copy of the names: a table
// of positions, hashed by name, open addressing. The caller passes how to get the name of the
// item at a position, so the index stays valid as the vector grows or moves.
#pragma once

#include "imports/object_file/huge_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace objfile {

// A quick hash of a name, eight bytes at a step: names are short, and hashing them is most of the
// cost of finding one.
inline std::size_t HashName(std::string_view name)
{
    std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ name.size();
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + i, sizeof word);
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 29;
    }
    // The last bytes: the last eight of a longer name (overlapping bytes already hashed), else
    // each byte in turn, so that no copy of a varying length is made.
    std::uint64_t tail = 0;
    if (name.size() >= 8 && i < name.size()) {
        std::memcpy(&tail, name.data() + name.size() - 8, sizeof tail);
    } else {
        for (; i < name.size(); ++i)
            tail = (tail << 8) | static_cast<unsigned char>(name[i]);
    }
    hash ^= tail;
    // Every byte of the name reaches the low bits, which pick the place in the table.
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    return static_cast<std::size_t>(hash);
}

// Whether a stored name equals another. Names of one record often share a long start ("Design
// slot 1", "Design slot 2"): their last bytes tell most of them apart before the whole names are
// compared.
inline bool SameName(std::string_view name, std::string_view other)
{
    return name.size() == other.size() && (name.empty() || name.back() == other.back())
        && std::memcmp(name.data(), other.data(), name.size()) == 0;
}

// HashName for the standard unordered containers, which then find names without a copy.
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return HashName(name); }
};

// Each entry keeps 32 bits of its name's hash beside the position: a probe that meets another
// name is told apart without reading that name (a cache miss for each when the items are many),
// and the table grows without hashing a name again.
class NameIndex
{
public:
    // The position of the item named name, or nothing.
    template <typename NameAt>
    std::optional<std::size_t> Find(std::string_view name, NameAt nameAt) const
    {
        if (m_table.empty())
            return std::nullopt;
        const std::uint32_t tag = TagOf(name);
        for (std::size_t i = tag & Mask();; i = (i + 1) & Mask()) {
            const Entry entry = m_table[i];
            if (entry.position == kFree)
                return std::nullopt;
            if (entry.tag == tag && nameAt(entry.position - 1) == name)
                return entry.position - 1;
        }
    }

    // Adds the item now at position (the last one); its name must not be indexed yet.
    template <typename NameAt>
    void Add(std::size_t position, NameAt nameAt)
    {
        if ((m_count + 1) * 2 > m_table.size())
            Grow((m_count + 1) * 4);
        Enter(position, TagOf(nameAt(position)));
        ++m_count;
    }

    // Indexes the items at positions 0 to count - 1 anew; false when two of them share a name
    // (the index then misses the later one).
    template <typename NameAt>
    bool Rebuild(std::size_t count, NameAt nameAt, std::size_t minimumSlots = 0)
    {
        m_table.assign(SlotsFor(count, minimumSlots), Entry{});
        m_count = count;
        bool unique = true;
        for (std::size_t position = 0; position < count; ++position)
            unique = Place(position, nameAt(position), nameAt) && unique;
        return unique;
    }

    void Clear()
    {
        m_table.clear();
        m_count = 0;
    }

    bool IsBuilt() const { return !m_table.empty(); }

private:
    static constexpr std::uint32_t kFree = 0;   // positions are kept + 1

    struct Entry
    {
        std::uint32_t position = kFree;
        std::uint32_t tag = 0;   // the name's hash; its low bits are the entry's home
    };

    static std::uint32_t TagOf(std::string_view name) { return static_cast<std::uint32_t>(HashName(name)); }
    static std::size_t SlotsFor(std::size_t count, std::size_t minimumSlots)
    {
        std::size_t slots = 16;
        while (slots < count * 2 || slots < minimumSlots)
            slots *= 2;
        return slots;
    }
    std::size_t Mask() const { return m_table.size() - 1; }

    void Enter(std::size_t position, std::uint32_t tag)
    {
        std::size_t i = tag & Mask();
        while (m_table[i].position != kFree)
            i = (i + 1) & Mask();
        m_table[i] = Entry{static_cast<std::uint32_t>(position + 1), tag};
    }

    // Moves every entry into a larger table by its tag alone.
    void Grow(std::size_t minimumSlots)
    {
        Table old = std::move(m_table);
        m_table.assign(SlotsFor(m_count, minimumSlots), Entry{});
        for (const Entry& entry : old)
            if (entry.position != kFree)
                Enter(entry.position - 1, entry.tag);
    }

    // Enters the position unless an item of the same name is there already.
    template <typename NameAt>
    bool Place(std::size_t position, std::string_view name, NameAt nameAt)
    {
        const std::uint32_t tag = TagOf(name);
        std::size_t i = tag & Mask();
        for (; m_table[i].position != kFree; i = (i + 1) & Mask())
            if (m_table[i].tag == tag && nameAt(m_table[i].position - 1) == name)
                return false;
        m_table[i] = Entry{static_cast<std::uint32_t>(position + 1), tag};
        return true;
    }

    // A table of many names is large: it takes huge pages.
    using Table = std::vector<Entry, HugePageAllocator<Entry>>;
    Table m_table;
    std::size_t m_count = 0;
};

} // namespace objfile
