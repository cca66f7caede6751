// CTreeView: a view whose client area is one tree control. The view creates the control with
// the tree styles of its own create style (TVS_ bits in the low word), keeps it filling the
// client area and gives it the focus, and hears its notifications as WM_NOTIFY from the control
// id kTreeId.
#pragma once

#include "platform/document.h"
#include "platform/treectrl.h"

class CTreeView : public CView
{
    DECLARE_DYNAMIC(CTreeView)
public:
    static constexpr UINT kTreeId = 1;

    CTreeView();
    ~CTreeView() override;

    CTreeCtrl& GetTreeCtrl() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

private:
    mutable CTreeCtrl m_tree;

    DECLARE_MESSAGE_MAP()
};
