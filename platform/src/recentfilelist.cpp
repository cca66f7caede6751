// The recent-file list kept in the application's profile.
#include "platform/recentfilelist.h"

#include "platform/menu.h"
#include "platform/winapp.h"

#include <algorithm>

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nMaxDisplayLength(nMaxDispLen), m_entries(static_cast<std::size_t>(std::max(nSize, 0)))
{
}

CString CRecentFileList::EntryName(int nIndex) const
{
    CString name;
    name.Format(m_strEntryFormat.c_str(), static_cast<int>(m_nStart) + nIndex + 1);
    return name;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    const CString path(lpszPathName);
    if (path.IsEmpty() || m_entries.empty())
        return;
    auto same = std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const CString& entry) { return entry.CompareNoCase(path.c_str()) == 0; });
    if (same == m_entries.end())
        same = m_entries.end() - 1;
    std::move_backward(m_entries.begin(), same, same + 1);
    m_entries.front() = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    m_entries.erase(m_entries.begin() + nIndex);
    m_entries.emplace_back();
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < GetSize(); ++i)
        m_entries[static_cast<std::size_t>(i)] =
            app ? app->GetProfileString(m_strSectionName.c_str(), EntryName(i).c_str(), "") : CString();
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < GetSize(); ++i) {
        const CString& entry = m_entries[static_cast<std::size_t>(i)];
        app->WriteProfileString(m_strSectionName.c_str(), EntryName(i).c_str(),
                                entry.IsEmpty() ? nullptr : entry.c_str());
    }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR, int, BOOL bAtLeastName) const
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= GetSize() || m_entries[static_cast<std::size_t>(nIndex)].IsEmpty())
        return FALSE;
    std::string text = m_entries[static_cast<std::size_t>(nIndex)].str();
    const auto limit = static_cast<std::size_t>(std::max(m_nMaxDisplayLength, 0));
    if (text.size() > limit) {
        const std::size_t lastSeparator = text.find_last_of("\\/");
        const std::string name = lastSeparator == std::string::npos ? text : text.substr(lastSeparator + 1);
        const std::string head = text.substr(0, text.find_first_of("\\/") + 1);
        // Without a folder there is nothing to replace by "..."; the name stays whole.
        if (lastSeparator == std::string::npos || (name.size() >= limit && bAtLeastName))
            text = name;
        else if (head.size() + 3 + name.size() + 1 <= limit)
            text = head + "..." + text.substr(lastSeparator);
        else
            text = "..." + text.substr(lastSeparator);
    }
    strName = CString(text);
    return TRUE;
}

namespace {

// A name shown in a menu: an ampersand stands for itself, not for the mnemonic.
CString MenuSafe(const CString& name)
{
    std::string text;
    for (char c : name.str()) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return CString(text);
}

} // namespace

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    auto* item = dynamic_cast<CMenuItemCmdUI*>(pCmdUI);
    if (!item || !item->m_pMenu)
        return;
    CMenu& menu = *item->m_pMenu;
    if (m_strOriginal.IsEmpty())
        menu.GetMenuString(item->m_nIndex, m_strOriginal, MF_BYPOSITION);
    // The entries shown the last time go; the first of them is the item being updated.
    UINT removed = 0;
    for (int i = 0; i < GetSize(); ++i)
        if (menu.DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND))
            ++removed;
    UINT index = item->m_nIndex;
    UINT inserted = 0;
    for (int i = 0; i < GetSize(); ++i) {
        CString name;
        if (!GetDisplayName(name, i, nullptr, 0, TRUE))
            break;
        CString text;
        text.Format("&%d %s", i + 1, MenuSafe(name).c_str());
        menu.InsertMenu(index++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID + static_cast<UINT>(i), text.c_str());
        ++inserted;
    }
    if (inserted == 0) {
        menu.InsertMenu(index, MF_STRING | MF_BYPOSITION | MF_GRAYED, pCmdUI->m_nID, m_strOriginal.c_str());
        inserted = 1;
        ++index;
    }
    item->m_nIndex = index - 1;
    item->m_nIndexMax = item->m_nIndexMax - removed + inserted;
    item->m_bEnableChanged = TRUE;
}
