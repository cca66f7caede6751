/*
 * Keeps ids in insertion order and searches them from the front, so duplicates may be stored and
 * the first match counts.
 */
#include "imports/list/idlist.h"

#include <algorithm>

DWORD_PTR CIdList::GetAt(int index) const
{
    // A stored 0 gives the same answer as an index out of range.
    return index >= 0 && index < GetCount() ? m_ids[static_cast<std::size_t>(index)] : 0;
}

int CIdList::Find(DWORD_PTR id) const
{
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    return found == m_ids.end() ? -1 : static_cast<int>(found - m_ids.begin());
}

bool CIdList::Remove(DWORD_PTR id)
{
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    if (found == m_ids.end())
        return false;
    m_ids.erase(found);
    return true;
}
