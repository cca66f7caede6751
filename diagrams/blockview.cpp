/*
 * Adapts the framework's mouse handling to the block diagram. A press or a move first takes the
 * reshape permission from the component under the cursor; then control may pass to the framework.
 * A press sets the flag that lets moves through and a release clears it.
 */
#include "diagrams/blockview.h"

#include "diagrams/blockdiagramdoc.h"

#include "diagram/COMP.h"
#include "platform/afxres.h"

IMPLEMENT_DYNCREATE(CBlockView, VL_View)

BEGIN_MESSAGE_MAP(CBlockView, VL_View)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_UPDATE_COMMAND_UI(ID_OLE_INSERT_NEW, &CBlockView::OnUpdateInsertObject)
END_MESSAGE_MAP()

void CBlockView::OnInitialUpdate()
{
    VL_View::OnInitialUpdate();
    SetNavyBackground();
}

void CBlockView::DeviceToLogical(const POINT& device, POINT& logical)
{
    vl_device_to_logical(this, device, logical);
}

void CBlockView::SetNavyBackground()
{
    SetBackgroundColor(kNavy);
}

void CBlockView::ForbidReshapeUnder(CPoint point)
{
    auto* document = dynamic_cast<CBlockDoc*>(GetDocument());
    if (!document)
        return;
    POINT logical{};
    DeviceToLogical(point, logical);
    // The document answers only while this view is its only one.
    if (SK_Component* component = document->FindOnlyViewComponentAt(logical))
        component->SetReshapeAllowed(0);
}

void CBlockView::OnLButtonDown(UINT flags, CPoint point)
{
    m_buttonDown = 1;
    // This runs first, so the permission is already gone when the base handler sees the press.
    ForbidReshapeUnder(point);
    // SK_View is named directly, so a handler of VL_View for this message would not run.
    SK_View::OnLButtonDown(flags, point);
}

void CBlockView::OnLButtonUp(UINT flags, CPoint point)
{
    m_buttonDown = 0;
    SK_View::OnLButtonUp(flags, point);
}

void CBlockView::OnMouseMove(UINT flags, CPoint point)
{
    ForbidReshapeUnder(point);
    // The framework's tools must not see a hover: only a drag reaches them.
    if (m_buttonDown)
        SK_View::OnMouseMove(flags, point);
}

void CBlockView::OnUpdateInsertObject(CCmdUI* ui)
{
    ui->Enable(FALSE);
}
