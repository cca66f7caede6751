// A read-only view of a local HTML page, as the property window shows the selected item's
// messages. Only files on this machine are shown: a page cannot make the view fetch anything
// from a network, runs no script, and its links are not followed.
#pragma once

#include "platform/wnd.h"

class CPageView : public CWnd
{
    DECLARE_DYNAMIC(CPageView)
public:
    // Pages larger than this are not shown.
    static constexpr long long kMaxPageBytes = 16ll * 1024 * 1024;

    CPageView();
    ~CPageView() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Shows the page at a local path, read afresh every time; pictures and style sheets it
    // names are taken from local files only. FALSE (the view emptied) when the path is empty
    // or the file cannot be read or is too large.
    BOOL Navigate(LPCTSTR lpszPath);
    // The path of the page shown, empty when none is.
    const CString& GetLocationURL() const { return m_location; }

private:
    CString m_location;
};
