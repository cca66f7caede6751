#include "controller/itemhooks.h"

#include "imports/list/idlist.h"
#include "platform/document.h"

BOOL CItemHooks::OnObjectAdded(DWORD_PTR)
{
    return TRUE;
}

BOOL CItemHooks::OnObjectUpdated(DWORD_PTR)
{
    return TRUE;
}

BOOL CItemHooks::OnObjectDeleted(DWORD_PTR)
{
    return TRUE;
}

BOOL CItemHooks::OnObjectsAdded(CIdList* ids)
{
    return ForEachId(ids, &CItemHooks::OnObjectAdded);
}

BOOL CItemHooks::OnObjectsUpdated(CIdList* ids)
{
    return ForEachId(ids, &CItemHooks::OnObjectUpdated);
}

BOOL CItemHooks::OnObjectsDeleted(CIdList* ids)
{
    return ForEachId(ids, &CItemHooks::OnObjectDeleted);
}

BOOL CItemHooks::ForEachId(CIdList* ids, SingleHook hook)
{
    if (!ids)
        return FALSE;
    // The call goes through the virtual slot, so a class that replaces only the single hook
    // still sees every id of a list; the single hooks' answers do not matter here.
    for (int index = 0; index < ids->GetCount(); ++index)
        (this->*hook)(ids->GetAt(index));
    return TRUE;
}

CDocument* CItemHooks::GetHookedDocument()
{
    return dynamic_cast<CDocument*>(this);
}

BOOL CItemHooks::RenameInPathAndTitle(LPCTSTR replacement, LPCTSTR searched)
{
    CDocument* document = GetHookedDocument();
    if (!document)
        return FALSE;
    const CString newText = replacement ? replacement : "";
    CString newPath = newText;
    CString newTitle = newText;
    if (searched && *searched) {
        newPath = document->GetPathName();
        newPath.Replace(searched, newText.c_str());
        newTitle = document->GetTitle();
        newTitle.Replace(searched, newText.c_str());
    }
    document->SetPathName(newPath.c_str(), TRUE);
    document->SetTitle(newTitle.c_str());
    return TRUE;
}
