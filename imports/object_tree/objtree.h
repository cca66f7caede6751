// The project object tree of the object-tree library: the nodes of an open project's sources,
// areas, components, streams and report groups, each under an item id. So far it holds what the
// controller's deferred update and its component slot readers need: nodes by id, the names of
// component nodes, and deletion.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <map>
#include <set>

class CIdList;

class CZOVObjTree
{
public:
    CZOVObjTree() = default;
    virtual ~CZOVObjTree() = default;
    CZOVObjTree(const CZOVObjTree&) = delete;
    CZOVObjTree& operator=(const CZOVObjTree&) = delete;

    // Adds a node under the id; 0 for id 0 or an id the tree holds already.
    int AddNode(DWORD_PTR id);
    int Contains(DWORD_PTR id) const { return m_nodes.count(id) ? 1 : 0; }
    int GetCount() const { return static_cast<int>(m_nodes.size()); }

    // Adds a component node under a new id and answers the id; 0 when the source or the name is
    // empty. The source names the object file that holds the component, the name its record.
    DWORD_PTR AddVlComp(const char* source, const char* area, const char* name, const char* displayName = "",
                        const char* itemCode = "");
    // The names of a component node; 0 (nothing written) for an id that is no component. The
    // display name and item code are written when asked for.
    int GetInfoVlComp(DWORD_PTR id, CString& source, CString& area, CString& name, CString* displayName = nullptr,
                      CString* itemCode = nullptr) const;

    // Deletes the nodes of the listed ids and appends each id it removed to removed (when given);
    // answers how many it removed. A null list removes nothing.
    virtual int Delete(const CIdList* ids, CIdList* removed);

private:
    struct ComponentNames
    {
        CString source;
        CString area;
        CString name;
        CString displayName;
        CString itemCode;
    };

    std::set<DWORD_PTR> m_nodes;
    std::map<DWORD_PTR, ComponentNames> m_components;
};
