// AddressIndex: numbers addresses 1, 2, 3 ... in the order they are added and finds the number
// of an address again; a storing archive numbers the objects and classes it writes with it.
// Open addressing over 4-byte slots that hold the numbers, with the addresses in one array in
// number order: an entry costs no allocation of its own, and a lookup touches one or two
// neighbouring slots.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class AddressIndex
{
public:
    // The number of the address, or 0 when it was never added.
    DWORD Find(const void* address) const
    {
        if (m_slots.empty())
            return 0;
        for (std::size_t i = Home(address);; i = (i + 1) & Mask()) {
            const DWORD number = m_slots[i];
            if (number == 0 || m_addresses[number - 1] == address)
                return number;
        }
    }

    // Adds an address that was not added before; answers its number.
    DWORD Add(const void* address)
    {
        if ((m_addresses.size() + 1) * 4 > m_slots.size() * 3)
            Grow();
        m_addresses.push_back(address);
        const auto number = static_cast<DWORD>(m_addresses.size());
        Place(address, number);
        return number;
    }

private:
    static constexpr std::size_t kFirstSize = 1024;

    std::size_t Mask() const { return m_slots.size() - 1; }

    // Fibonacci hashing: the high bits of the product spread neighbouring addresses apart. The
    // low four bits are dropped first: objects come 16-byte aligned, and multiplying by 16 would
    // leave a constant whose high bits cluster some allocation strides (objects of 112 bytes)
    // into long runs of slots.
    std::size_t Home(const void* address) const
    {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address)) >> 4;
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    void Place(const void* address, DWORD number)
    {
        std::size_t i = Home(address);
        while (m_slots[i] != 0)
            i = (i + 1) & Mask();
        m_slots[i] = number;
    }

    void Grow()
    {
        const std::size_t size = m_slots.empty() ? kFirstSize : m_slots.size() * 2;
        m_slots.assign(size, 0);
        m_shift = 64;
        for (std::size_t s = size; s > 1; s >>= 1)
            --m_shift;
        for (std::size_t n = 0; n < m_addresses.size(); ++n)
            Place(m_addresses[n], static_cast<DWORD>(n + 1));
    }

    std::vector<DWORD> m_slots;             // numbers; a power of two in size, at most 3/4 used
    std::vector<const void*> m_addresses;   // the address of number n at n - 1
    int m_shift = 64;                       // 64 - log2(slot count)
};
