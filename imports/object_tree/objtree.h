// The project object tree of the object-tree library: the nodes of an open project's sources,
// areas, components, streams and report groups, each under an item id. Only what the controller's
// deferred update needs is here so far: nodes by id and their deletion.
#pragma once

#include "platform/wintypes.h"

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

    // Deletes the nodes of the listed ids and appends each id it removed to removed (when given);
    // answers how many it removed. A null list removes nothing.
    virtual int Delete(const CIdList* ids, CIdList* removed);

private:
    std::set<DWORD_PTR> m_nodes;
};
