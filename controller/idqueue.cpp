#include "controller/idqueue.h"

#include <bit>
#include <cstdint>

// An operation over a large project queues tens of thousands of ids, and a linear search of the
// list per id made that quadratic. The index answers the membership test in constant time. It
// is a flat table probed in line rather than a node-based set: one allocation per growth
// instead of one per id, and one cache line per look-up, so the cost per id stays flat from a
// thousand ids to a hundred thousand.

namespace {

constexpr std::size_t kFirstTableSize = 64;   // a power of two
constexpr std::uint64_t kFibonacciMultiplier = 0x9E3779B97F4A7C15ull;

// The slot where the search for the id starts: the top bits of a multiplicative hash, so that
// ids that follow each other (or share low bits) spread over the table.
std::size_t HomeSlot(DWORD_PTR id, int shift)
{
    return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * kFibonacciMultiplier) >> shift);
}

} // namespace

bool CIdQueue::Add(DWORD_PTR id)
{
    if (id == 0)
        return false;
    // Grow before the table is half full, so that probe runs stay short.
    if ((static_cast<std::size_t>(m_ids.GetCount()) + 1) * 2 > m_slots.size())
        Grow();
    if (!Insert(id))
        return false;
    m_ids.AddTail(id);
    return true;
}

bool CIdQueue::Insert(DWORD_PTR id)
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = HomeSlot(id, m_hashShift);; slot = (slot + 1) & mask) {
        if (m_slots[slot] == id)
            return false;
        if (m_slots[slot] == 0) {
            m_slots[slot] = id;
            return true;
        }
    }
}

void CIdQueue::Grow()
{
    const std::size_t size = m_slots.empty() ? kFirstTableSize : m_slots.size() * 2;
    m_slots.assign(size, 0);
    m_hashShift = 64 - std::countr_zero(size);
    for (int index = 0; index < m_ids.GetCount(); ++index)
        Insert(m_ids.GetAt(index));
}

void CIdQueue::AddEach(const CIdList* ids)
{
    if (!ids)
        return;
    for (int index = 0; index < ids->GetCount(); ++index)
        Add(ids->GetAt(index));
}

void CIdQueue::RemoveAll()
{
    m_ids.RemoveAll();
    // The table goes too: a flush after a large operation should not keep its size for the
    // small ones that follow.
    std::vector<DWORD_PTR>().swap(m_slots);
    m_hashShift = 0;
}
