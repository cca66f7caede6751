// A queue of item ids waiting for the deferred tree update: each id once, in the order it was
// first queued, with a set of the waiting ids so that queueing stays cheap on a large project.
#pragma once

#include "imports/list/idlist.h"
#include "platform/wintypes.h"

#include <unordered_set>

class CIdQueue
{
public:
    // Queues the id; false (nothing changes) for id 0 and for an id already waiting.
    bool Add(DWORD_PTR id);
    // Queues every id of the list in list order under Add's rules; null does nothing.
    void AddEach(const CIdList* ids);
    bool IsEmpty() const { return m_ids.IsEmpty(); }
    void RemoveAll();

    // The waiting ids in queue order.
    const CIdList& Ids() const { return m_ids; }
    // The same list for the hooks that take a changeable one. A hook must not change it: the
    // queue is emptied as a whole once every hook was told.
    CIdList& IdsForHooks() { return m_ids; }

private:
    CIdList m_ids;
    std::unordered_set<DWORD_PTR> m_waiting;   // the ids of m_ids
};
