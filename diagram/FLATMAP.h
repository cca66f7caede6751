// SK_FlatMap: a map of small keys to small values in one flat table of open addressing. A table
// of slots grows by doubling and adds no node per entry, and a lookup touches one or two slots,
// which is what reading a diagram of many components and colours needs of its catalog.
// Hash(key) answers 64 bits whose high bits are well spread: they pick the first slot.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Key, class Value, class Hash>
class SK_FlatMap
{
public:
    // The value of the key, or null.
    Value* Find(const Key& key)
    {
        if (m_count == 0)
            return nullptr;
        for (std::size_t i = Home(key);; i = Next(i)) {
            Slot& slot = m_slots[i];
            if (slot.key == key && slot.used)
                return &slot.value;
            if (!slot.used)
                return nullptr;
        }
    }
    const Value* Find(const Key& key) const { return const_cast<SK_FlatMap*>(this)->Find(key); }

    // Adds the key with the value unless it is there already; answers its value and whether it
    // was added. One walk from the key's home slot finds the key or the free slot it goes to.
    std::pair<Value*, bool> TryAdd(const Key& key, const Value& value)
    {
        if ((m_count + 1) * 2 > m_slots.size()) {
            if (Value* found = Find(key))
                return {found, false};
            Grow();
        }
        for (std::size_t i = Home(key);; i = Next(i)) {
            Slot& slot = m_slots[i];
            if (!slot.used) {
                slot = Slot{key, true, value};
                ++m_count;
                return {&slot.value, true};
            }
            if (slot.key == key)
                return {&slot.value, false};
        }
    }

    void Erase(const Key& key)
    {
        std::size_t hole = IndexOf(key);
        if (hole == kNone)
            return;
        // The entries after the hole that could sit in it move back, so that no search stops
        // early at the hole.
        for (std::size_t i = Next(hole); m_slots[i].used; i = Next(i)) {
            const std::size_t home = Home(m_slots[i].key);
            // The entry stays when its home lies cyclically in (hole, i].
            const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (stays)
                continue;
            m_slots[hole] = m_slots[i];
            hole = i;
        }
        m_slots[hole] = Slot{};
        --m_count;
    }

    void Clear()
    {
        m_slots.clear();
        m_count = 0;
        m_shift = 64;
    }
    std::size_t Size() const { return m_count; }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    // The flag sits beside the key, so that a 4-byte key and an 8-byte value fill 16 bytes.
    struct Slot
    {
        Key key{};
        bool used = false;
        Value value{};
    };

    std::size_t Home(const Key& key) const { return static_cast<std::size_t>(Hash{}(key) >> m_shift); }
    std::size_t Next(std::size_t i) const { return (i + 1) & m_mask; }
    std::size_t IndexOf(const Key& key) const
    {
        if (m_count == 0)
            return kNone;
        for (std::size_t i = Home(key);; i = Next(i)) {
            if (!m_slots[i].used)
                return kNone;
            if (m_slots[i].key == key)
                return i;
        }
    }
    std::size_t FreeSlotFor(const Key& key) const
    {
        std::size_t i = Home(key);
        while (m_slots[i].used)
            i = Next(i);
        return i;
    }
    // Kept out of the lookups, so that they stay short.
    [[gnu::noinline]] void Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        m_shift = 64 - std::countr_zero(m_slots.size());
        for (const Slot& slot : old)
            if (slot.used)
                m_slots[FreeSlotFor(slot.key)] = slot;
    }

    std::vector<Slot> m_slots;   // a power of two in size, at most half full:
                                 // walks stay short and their ends predictable
    std::size_t m_count = 0;
    // Kept with the table's size: the home slot is the hash's top bits, the walk wraps at the end.
    std::size_t m_mask = 0;
    int m_shift = 64;
};

// Multiplying by a constant of well mixed bits spreads a key into the high bits.
inline std::uint64_t sk_spread_bits(std::uint64_t key)
{
    return key * 0x9E3779B97F4A7C15ull;
}
