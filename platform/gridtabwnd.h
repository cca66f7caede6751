// The grid toolkit's tab window: one tab per view, the tabs along the bottom edge (as in a
// workbook), the active tab's view filling the window. The tab window makes its views from a
// creation context, keeps the frame's active view on the active tab, and when it goes, takes
// its views away from their documents, so a document left without a view closes.
#pragma once

#include "platform/framewnd.h"
#include "platform/tabwnd.h"

class CGXTabWnd : public SEC3DTabWnd
{
    DECLARE_DYNCREATE(CGXTabWnd)
public:
    CGXTabWnd();
    ~CGXTabWnd() override;

    // Makes the window as a child of the parent; with a context that names a view class, the
    // first view is made at once under the given label.
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszLabel, CCreateContext* pContext, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                UINT nID = AFX_IDW_PANE_FIRST);
    // A new view of the class on a new last tab, made active; it shows the context's document.
    // Null when the class is no window or the window cannot be made.
    CWnd* CreateView(CRuntimeClass* pViewClass, LPCTSTR lpszLabel, CCreateContext* pContext, UINT nID = 0);

    CString GetTabName(int nIndex) const { return GetTabLabel(nIndex); }
    BOOL SetTabName(int nIndex, LPCTSTR lpszLabel) { return RenameTab(nIndex, lpszLabel); }
    void SwitchTo(int nIndex);
    // The view of the active tab; null when there is none.
    CWnd* GetActivePane() const;
    // Takes the tab and its view away (the view's window is destroyed).
    BOOL DeleteTab(int nIndex);

protected:
    afx_msg void OnDestroy();
    // The frame that holds the tab window hears of the view on the active tab.
    void OnTabActivated();

private:
    void ReleaseViews();

    DECLARE_MESSAGE_MAP()
};
