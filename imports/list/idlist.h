// Id lists of the list library: item ids (unsigned numbers) in order; a list may also hold
// document pointers, which it never owns.
#pragma once

#include "platform/wintypes.h"

#include <vector>

class CIdList
{
public:
    void AddTail(DWORD_PTR id) { m_ids.push_back(id); }
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    bool IsEmpty() const { return m_ids.empty(); }
    // The id at a zero-based index; 0 for an index out of range.
    DWORD_PTR GetAt(int index) const;
    // The index of the first entry equal to id, or -1.
    int Find(DWORD_PTR id) const;
    bool Contains(DWORD_PTR id) const { return Find(id) >= 0; }
    // Removes the first entry equal to id; true when there was one.
    bool Remove(DWORD_PTR id);
    void RemoveAll() { m_ids.clear(); }

private:
    std::vector<DWORD_PTR> m_ids;
};
