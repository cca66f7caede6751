// The hooks through which the controller tells an open document that project items were added,
// changed or deleted, or that the project was saved under a new name. The project document and
// the diagram documents implement them on their own document bases, and the controller's list
// of registered documents holds them through this interface.
#pragma once

#include "platform/wintypes.h"

class CDocument;
class CIdList;

class CItemHooks
{
public:
    virtual ~CItemHooks() = default;

    // Single hooks: the defaults do nothing and answer TRUE.
    virtual BOOL OnObjectAdded(DWORD_PTR id);
    // List hooks: FALSE for a null list; otherwise every id goes, in list order, to the single
    // hook of the same kind (the derived class's, when it replaces only that one); TRUE.
    virtual BOOL OnObjectsAdded(CIdList* ids);
    virtual BOOL OnObjectUpdated(DWORD_PTR id);
    virtual BOOL OnObjectsUpdated(CIdList* ids);
    virtual BOOL OnObjectDeleted(DWORD_PTR id);
    virtual BOOL OnObjectsDeleted(CIdList* ids);

    // Replaces every occurrence of searched by replacement in the document's path name and in
    // its title; an empty or null searched text makes both the replacement. The new path is
    // offered to the recent-file list. Answers TRUE (FALSE when the hooks have no document).
    virtual BOOL RenameInPathAndTitle(LPCTSTR replacement, LPCTSTR searched);

    // The document that implements the hooks, or null.
    CDocument* GetHookedDocument();

protected:
    using SingleHook = BOOL (CItemHooks::*)(DWORD_PTR);
    BOOL ForEachId(CIdList* ids, SingleHook hook);
};
