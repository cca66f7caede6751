#include "controller/idqueue.h"

// An operation over a large project queues tens of thousands of ids; a search of the list per
// id made that quadratic, which the set of waiting ids avoids.

bool CIdQueue::Add(DWORD_PTR id)
{
    if (id == 0 || !m_waiting.insert(id).second)
        return false;
    m_ids.AddTail(id);
    return true;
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
    // The set's buckets go too: a flush after a large operation should not keep their size for
    // the small ones that follow.
    std::unordered_set<DWORD_PTR>().swap(m_waiting);
}
