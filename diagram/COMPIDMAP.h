// SK_ComponentIdMap: the identifier each live component is registered under, in one flat table
// of open addressing. Reading a diagram registers every component it makes: a table of slots
// grows by doubling and adds no node per component, and a lookup touches one or two slots.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class SK_Component;

class SK_ComponentIdMap
{
public:
    // The identifier the component is registered under, or null.
    int* Find(const SK_Component* component)
    {
        const std::size_t i = IndexOf(component);
        return i == kNone ? nullptr : &m_slots[i].id;
    }
    const int* Find(const SK_Component* component) const { return const_cast<SK_ComponentIdMap*>(this)->Find(component); }

    // Registers the component under id unless it is registered already; answers its entry and
    // whether it was added.
    std::pair<int*, bool> TryAdd(const SK_Component* component, int id)
    {
        if (int* found = Find(component))
            return {found, false};
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            Grow();
        Slot& slot = m_slots[FreeSlotFor(component)];
        slot = Slot{component, id};
        ++m_count;
        return {&slot.id, true};
    }

    void Erase(const SK_Component* component)
    {
        std::size_t hole = IndexOf(component);
        if (hole == kNone)
            return;
        // The entries after the hole that could sit in it move back, so that no search stops
        // early at the hole.
        for (std::size_t i = Next(hole); m_slots[i].component; i = Next(i)) {
            const std::size_t home = Home(m_slots[i].component);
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
    }
    std::size_t Size() const { return m_count; }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    struct Slot
    {
        const SK_Component* component = nullptr;
        int id = 0;
    };

    std::size_t Home(const SK_Component* component) const
    {
        // Components are 16-byte aligned, so the low bits say nothing; multiplying spreads the
        // rest into the high bits, which pick the first slot.
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(component) >> 4;
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(m_slots.size())));
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }
    std::size_t IndexOf(const SK_Component* component) const
    {
        if (m_count == 0 || !component)
            return kNone;
        for (std::size_t i = Home(component);; i = Next(i)) {
            if (m_slots[i].component == component)
                return i;
            if (!m_slots[i].component)
                return kNone;
        }
    }
    std::size_t FreeSlotFor(const SK_Component* component) const
    {
        std::size_t i = Home(component);
        while (m_slots[i].component)
            i = Next(i);
        return i;
    }
    void Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.component)
                m_slots[FreeSlotFor(slot.component)] = slot;
    }

    std::vector<Slot> m_slots;   // a power of two in size, at most three quarters full
    std::size_t m_count = 0;
};
