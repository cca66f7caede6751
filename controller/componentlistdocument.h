// What the controller asks of the project document that the component list window shows: the
// explorer's project document implements it, and the record reaches it through its project
// document without naming the explorer's class.
#pragma once

#include "platform/wintypes.h"

class CIdList;

class CComponentListDocument
{
public:
    // The id that stands for the project root in the explorer's trees.
    static constexpr DWORD_PTR kProjectRootId = 1;

    virtual ~CComponentListDocument() = default;

    // Whether a single component, rather than a node's components, is shown.
    virtual BOOL IsComponentShown() const = 0;
    virtual void SetSelectedRow(int row) = 0;
    // 1 the basis tree, 2 the process tree, 3 the project tree has the list.
    virtual int GetViewMode() const = 0;
    virtual void SetViewMode(int mode) = 0;
    // Lists the components of the node chosen on the process side (processSide nonzero) or the
    // project side.
    virtual void ShowNode(DWORD_PTR id, int processSide) = 0;
    virtual BOOL RefreshList() = 0;
    // Lists the given components of a report group.
    virtual void ShowIdList(const CIdList& ids, DWORD_PTR groupId, int processSide) = 0;
    // Tells the list's view whether the rows changed since it last showed them.
    virtual void SetListChanged(int changed) = 0;
};
