// The recent-file list: a fixed number of texts, most recent first, kept in the application's
// profile (CWinApp::GetProfileString) under one section with numbered entry names.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

class CCmdUI;

#include <vector>

class CRecentFileList
{
public:
    // nStart: the number of the first entry name minus one ("File%d" with 0 gives "File1" ...).
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    const CString& operator[](int nIndex) const { return m_entries.at(static_cast<std::size_t>(nIndex)); }

    // Puts the text first; an entry equal to it (without regard to case) moves up instead of
    // being repeated. The last entry falls off a full list. An empty text is ignored.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);

    // The profile entries are read into the list / written from it (empty entries are removed).
    virtual void ReadList();
    virtual void WriteList();

    // The entry shortened to nMaxDispLen characters: leading folders are replaced by "..."
    // while at least the last path part is kept. FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;

    // Shows the list in the menu being updated, in place of its item pCmdUI->m_nID and the
    // entries put there before: "&1 <name>" ... with the commands m_nID, m_nID + 1 ... An empty
    // list leaves the one item with the menu's own text, greyed.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

    const CString& GetSection() const { return m_strSectionName; }
    CString EntryName(int nIndex) const;

private:
    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nMaxDisplayLength;
    std::vector<CString> m_entries;
    CString m_strOriginal;   // the menu item's text while the list is empty
};
