// The dialog-item calls of CWnd: texts, numbers and check states of child controls by id, and
// the tab order of a parent's controls.
#include "platform/src/controls_qt.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Works on child controls by id: a call finds its control through GetDlgItem or walks
// ChildWindows, then handles its text, check state or place in the tab order. An id without a
// control is no error: setters do nothing, and getters give empty text or 0. The number calls go
// through the text calls, so a number is whatever the control shows as text. A radio group is a
// range of ids, and the tab order is the order in which the children were created.
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString ? lpszString : "");
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        rString = item->GetWindowText();
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    if (!lpStr || nMaxCount <= 0)
        return 0;
    CString text;
    GetDlgItemText(nID, text);
    // One place is kept for the terminator: "Hello" with nMaxCount 4 is cut to "Hel" and returns
    // 3.
    const int length = std::min(text.GetLength(), nMaxCount - 1);
    std::memcpy(lpStr, text.c_str(), static_cast<std::size_t>(length));
    lpStr[length] = '\0';
    return length;
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    if (bSigned)
        text.Format("%d", static_cast<int>(nValue));
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text.c_str());
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    // Set first so that each early return reports failure; a result of 0 alone does not tell
    // failure from a real zero.
    if (lpTrans)
        *lpTrans = FALSE;
    if (!GetDlgItem(nID))
        return 0;
    CString text;
    GetDlgItemText(nID, text);
    text.Trim();
    const char* begin = text.c_str();
    // A leading minus is refused for unsigned reading, so even "-0" fails.
    if (*begin == '\0' || (!bSigned && *begin == '-'))
        return 0;
    char* end = nullptr;
    errno = 0;
    // Reading in 64 bits lets 4294967295 through to the range check below, which depends on
    // bSigned.
    const long long value = std::strtoll(begin, &end, 10);
    // The whole text must be a number: "12a" fails and does not yield 12.
    if (*end != '\0' || errno == ERANGE)
        return 0;
    const bool fits = bSigned ? (value >= INT32_MIN && value <= INT32_MAX) : (value >= 0 && value <= UINT32_MAX);
    if (!fits)
        return 0;
    if (lpTrans)
        *lpTrans = TRUE;
    // A signed -5 comes back as 4294967291, and the caller casts it to int.
    return static_cast<UINT>(value);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (CWnd* button = GetDlgItem(nIDButton))
        platform::SetButtonCheckOf(*button, static_cast<int>(nCheck));
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* button = GetDlgItem(nIDButton);
    return button ? static_cast<UINT>(std::max(0, platform::ButtonCheckOf(*button))) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (CWnd* child : platform::ChildWindows(m_hWnd)) {
        const int id = child->GetDlgCtrlID();
        // Other controls whose ids fall in the range, such as labels, are passed over. If
        // nIDCheckButton lies outside the range, the whole group ends up unchecked.
        if (id >= nIDFirstButton && id <= nIDLastButton && platform::IsCheckableButtonWindow(*child))
            platform::SetButtonCheckOf(*child, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
    }
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (CWnd* child : platform::ChildWindows(m_hWnd)) {
        const int id = child->GetDlgCtrlID();
        if (id >= nIDFirstButton && id <= nIDLastButton && platform::ButtonCheckOf(*child) == BST_CHECKED)
            return id;
    }
    return 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    std::vector<CWnd*> stops;
    for (CWnd* child : platform::ChildWindows(m_hWnd))
        if ((child->GetStyle() & WS_TABSTOP) && platform::IsShownInParent(*child) && child->IsWindowEnabled())
            stops.push_back(child);
    if (stops.empty())
        return nullptr;
    auto at = std::find(stops.begin(), stops.end(), pWndCtl);
    // A null control, or one that is no tab stop now, starts from the end of the list that suits
    // the direction.
    if (at == stops.end())
        return bPrevious ? stops.back() : stops.front();
    const std::size_t index = static_cast<std::size_t>(at - stops.begin());
    const std::size_t count = stops.size();
    // Adding count first keeps the unsigned index from going below zero: back from 0 among 3 gives
    // (0 + 3 - 1) % 3 = 2.
    return stops[bPrevious ? (index + count - 1) % count : (index + 1) % count];
}
