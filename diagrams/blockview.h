// CBlockView: the view of the block flow diagram. It keeps the user from reshaping the block
// under the mouse (a block moves, it never stretches) and lets the framework's tools see mouse
// movement only while the left button is down in this view.
#pragma once

#include "diagrams/vlview.h"

class CBlockView : public VL_View
{
    DECLARE_DYNCREATE(CBlockView)
public:
    static constexpr COLORREF kNavy = RGB(0, 0, 128);

    // VL_View's initial update, then the navy background.
    void OnInitialUpdate() override;

    // A client device point in unzoomed document units.
    void DeviceToLogical(const POINT& device, POINT& logical);
    void SetNavyBackground();
    int IsButtonDown() const { return m_buttonDown; }

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    // Embedding other programs' objects needs an embedding service the platform does not have:
    // the insert-object command stays greyed.
    afx_msg void OnUpdateInsertObject(CCmdUI* ui);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // With this view the document's only one: the top-level component under the point keeps its
    // move permission but loses its reshape permission.
    void ForbidReshapeUnder(CPoint point);

    int m_buttonDown = 0;
};
