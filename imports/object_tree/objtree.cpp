#include "imports/object_tree/objtree.h"

#include "imports/list/idlist.h"

int CZOVObjTree::AddNode(DWORD_PTR id)
{
    return id != 0 && m_nodes.insert(id).second ? 1 : 0;
}

DWORD_PTR CZOVObjTree::AddVlComp(const char* source, const char* area, const char* name, const char* displayName,
                                 const char* itemCode)
{
    if (!source || !*source || !name || !*name)
        return 0;
    // A new id follows the largest in use, so it never meets an id given to AddNode.
    const DWORD_PTR id = m_nodes.empty() ? 1 : *m_nodes.rbegin() + 1;
    if (id == 0)
        return 0;
    m_nodes.insert(id);
    m_components[id] = ComponentNames{source, area, name, displayName, itemCode};
    return id;
}

int CZOVObjTree::GetInfoVlComp(DWORD_PTR id, CString& source, CString& area, CString& name, CString* displayName,
                               CString* itemCode) const
{
    const auto found = m_components.find(id);
    if (found == m_components.end())
        return 0;
    const ComponentNames& names = found->second;
    source = names.source;
    area = names.area;
    name = names.name;
    if (displayName)
        *displayName = names.displayName;
    if (itemCode)
        *itemCode = names.itemCode;
    return 1;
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
        m_components.erase(id);
        ++count;
        if (removed)
            removed->AddTail(id);
    }
    return count;
}
