// The common base of the documents that show project items (the project document and the
// diagram documents). The controller tells every registered document through these hooks that
// items were added, changed or deleted, and that the project was saved under a new name.
#pragma once

#include "platform/olesrvdoc.h"

class CIdList;

// The interface id under which the document's dispatch interface is exposed.
inline constexpr const char* kZovBaseDocInterfaceId = "{D3C4B9E2-3CA5-11D0-9D46-AA0004004004}";

class CZOVBaseDoc : public COleServerDoc
{
    DECLARE_DYNCREATE(CZOVBaseDoc)
public:
    CZOVBaseDoc() = default;
    ~CZOVBaseDoc() override = default;

    // Single hooks: the base does nothing and answers TRUE.
    virtual BOOL OnObjectAdded(DWORD_PTR id);
    // List hooks: FALSE for a null list; otherwise every id goes, in list order, to the single
    // hook of the same kind (the derived class's, when it replaces only that one); TRUE.
    virtual BOOL OnObjectsAdded(CIdList* ids);
    virtual BOOL OnObjectUpdated(DWORD_PTR id);
    virtual BOOL OnObjectsUpdated(CIdList* ids);
    virtual BOOL OnObjectDeleted(DWORD_PTR id);
    virtual BOOL OnObjectsDeleted(CIdList* ids);

    // Replaces every occurrence of searched by replacement in the path name and in the title;
    // an empty or null searched text makes both the replacement. The new path is offered to the
    // recent-file list. Answers TRUE.
    virtual BOOL RenameInPathAndTitle(LPCTSTR replacement, LPCTSTR searched);

    // No embedded item: documents that serve containers supply their own.
    COleServerItem* OnGetEmbeddedItem() override { return nullptr; }

private:
    using SingleHook = BOOL (CZOVBaseDoc::*)(DWORD_PTR);
    BOOL ForEachId(CIdList* ids, SingleHook hook);
};
