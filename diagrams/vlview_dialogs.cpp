// The diagram view's dialog commands: grid settings, print scale and zoom.
#include "diagrams/vlview.h"

#include "diagram/SKDOC.h"
#include "diagrams/gridpropertyact.h"
#include "diagrams/viewdialogs.h"

#include <algorithm>

void VL_View::OnGridSettings()
{
    // The change goes to the document as an action built on this view, so a view without a
    // document shows no dialog.
    if (SK_Document* document = GetDocument())
        document->DoAction(new SK_GridPropertyAct(this));
}

void VL_View::OnViewSettings()
{
    CViewSettings dialog(this);
    dialog.m_printScale = GetPrintScale();
    if (dialog.DoModal() == IDOK)
        SetPrintScale(dialog.m_printScale);
}

void VL_View::OnZoom()
{
    // The dialog takes whole percent: a zoom of 0.333 arrives as 33. The lower bound of 0 keeps a
    // negative value from wrapping in the unsigned cast.
    CvlZoomDlg dialog(GetFitZoom(), static_cast<UINT>(std::max(0, vl_round(GetZoom() * 100.0f))), GetZoomFreePrinting(),
                      this);
    if (dialog.DoModal() != IDOK)
        return;
    SetZoomFreePrinting(dialog.m_printScaleOff);
    // Percent back to a factor: 150 becomes 1.5.
    SetZoom(static_cast<float>(dialog.m_percent) / 100.0f);
    Invalidate(TRUE);
}
