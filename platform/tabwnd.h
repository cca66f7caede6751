// Tab windows: one tab per child window, each with a label and an optional 16 by 16 icon; the
// active tab's window is shown and fills the tab window. Tabs are counted from 0 in the order
// they were added. A label always shows whole: tabs that do not fit scroll, and a docking bar
// beside the documents widens for its tabs as far as the documents can spare.
#pragma once

#include "platform/controlbar.h"
#include "platform/imagelist.h"
#include "platform/wnd.h"

#include <functional>

constexpr DWORD TWS_TABS_ON_BOTTOM = 0x0001;
constexpr DWORD TWS_FULLSCROLL = 0x0010;

class SEC3DTabWnd : public CWnd
{
    DECLARE_DYNAMIC(SEC3DTabWnd)
public:
    SEC3DTabWnd();
    ~SEC3DTabWnd() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_PANE_FIRST);

    // The window moves onto a new last tab; answers the tab's index, or -1 (no window, or the
    // window is on a tab already).
    int AddTab(CWnd* pWnd, LPCTSTR lpszLabel);
    // The same, the tab showing the icon resource nIDIcon (none when there is no such resource).
    int AddTab(CWnd* pWnd, LPCTSTR lpszLabel, UINT nIDIcon);
    // A new last tab for a window that is not made yet: the tab stands with its label and icon
    // from now on and its window is made when the tab is first shown, or earlier by
    // MakeTabWindow. makeWindow makes pWnd's window as a child of this tab window, TRUE when
    // made. Answers the tab's index, or -1 (no window, or the window is on a tab already).
    using MakeTabWindowFn = std::function<BOOL(CWnd& wnd, CWnd* parent)>;
    int AddTabToMake(CWnd* pWnd, LPCTSTR lpszLabel, UINT nIDIcon, MakeTabWindowFn makeWindow);
    // Makes the window of pWnd's tab now when it is not made yet; TRUE when pWnd's window is there.
    BOOL MakeTabWindow(CWnd* pWnd);
    // The window stays alive and hidden; the tabs after it move down by one.
    BOOL RemoveTab(int nIndex);
    BOOL FindTab(const CWnd* pWnd, int& nTab) const;
    int GetTabCount() const;
    CWnd* GetTabWnd(int nIndex) const;
    CString GetTabLabel(int nIndex) const;
    BOOL RenameTab(int nIndex, LPCTSTR lpszLabel);

    void ActivateTab(int nIndex);
    void ActivateTab(CWnd* pWnd);
    BOOL GetActiveTab(int& nIndex) const;
    BOOL GetActiveTab(CWnd*& pWnd) const;

    void SetTabIcon(int nIndex, HICON hIcon);
    // The icon resource nIDIcon at 16 by 16 pixels.
    void SetTabIcon(int nIndex, UINT nIDIcon);
    BOOL HasTabIcon(int nIndex) const;

    void EnableTab(int nIndex, BOOL bEnable = TRUE);
    BOOL IsTabEnabled(int nIndex) const;
};
