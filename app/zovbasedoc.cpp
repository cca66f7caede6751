#include "app/zovbasedoc.h"

#include "imports/list/idlist.h"

IMPLEMENT_DYNCREATE(CZOVBaseDoc, COleServerDoc)

BOOL CZOVBaseDoc::OnObjectAdded(DWORD_PTR)
{
    return TRUE;
}

BOOL CZOVBaseDoc::OnObjectUpdated(DWORD_PTR)
{
    return TRUE;
}

BOOL CZOVBaseDoc::OnObjectDeleted(DWORD_PTR)
{
    return TRUE;
}

BOOL CZOVBaseDoc::OnObjectsAdded(CIdList* ids)
{
    return ForEachId(ids, &CZOVBaseDoc::OnObjectAdded);
}

BOOL CZOVBaseDoc::OnObjectsUpdated(CIdList* ids)
{
    return ForEachId(ids, &CZOVBaseDoc::OnObjectUpdated);
}

BOOL CZOVBaseDoc::OnObjectsDeleted(CIdList* ids)
{
    return ForEachId(ids, &CZOVBaseDoc::OnObjectDeleted);
}

BOOL CZOVBaseDoc::ForEachId(CIdList* ids, SingleHook hook)
{
    if (!ids)
        return FALSE;
    // The call goes through the virtual slot, so a class that replaces only the single hook
    // still sees every id of a list; the single hooks' answers do not matter here.
    for (int index = 0; index < ids->GetCount(); ++index)
        (this->*hook)(ids->GetAt(index));
    return TRUE;
}

BOOL CZOVBaseDoc::RenameInPathAndTitle(LPCTSTR replacement, LPCTSTR searched)
{
    const CString newText = replacement ? replacement : "";
    CString newPath = newText;
    CString newTitle = newText;
    if (searched && *searched) {
        newPath = GetPathName();
        newPath.Replace(searched, newText.c_str());
        newTitle = GetTitle();
        newTitle.Replace(searched, newText.c_str());
    }
    SetPathName(newPath.c_str(), TRUE);
    SetTitle(newTitle.c_str());
    return TRUE;
}
