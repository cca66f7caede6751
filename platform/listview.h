// CListView: a view whose client area is one list control (report view). The view creates
// the control with the list styles of its own create style (LVS_ bits in the low word, such as
// LVS_OWNERDATA added in PreCreateWindow), keeps it filling the client area, and hears its
// notifications, and those of its header, as WM_NOTIFY from the control id kListId.
#pragma once

#include "platform/document.h"
#include "platform/listctrl.h"

class CListView : public CView
{
    DECLARE_DYNAMIC(CListView)
public:
    static constexpr UINT kListId = 1;

    CListView();
    ~CListView() override;

    CListCtrl& GetListCtrl() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

private:
    // The view's list passes what its header tells it on to the view.
    class ViewListCtrl : public CListCtrl
    {
    protected:
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    };
    mutable ViewListCtrl m_list;

    DECLARE_MESSAGE_MAP()
};
