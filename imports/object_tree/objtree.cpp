#include "imports/object_tree/objtree.h"

#include "imports/list/idlist.h"

int CZOVObjTree::AddNode(DWORD_PTR id)
{
    return id != 0 && m_nodes.insert(id).second ? 1 : 0;
}

int CZOVObjTree::Delete(const CIdList* ids, CIdList* removed)
{
    if (!ids)
        return 0;
    int count = 0;
    for (int index = 0; index < ids->GetCount(); ++index) {
        const DWORD_PTR id = ids->GetAt(index);
        if (m_nodes.erase(id) == 0)
            continue;
        ++count;
        if (removed)
            removed->AddTail(id);
    }
    return count;
}
