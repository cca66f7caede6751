#include "diagrams/ppdoc.h"

IMPLEMENT_DYNCREATE(CZOVPPDoc, CZOVBaseDoc)
IMPLEMENT_DYNCREATE(CZOVPPView, CView)

CMultiDocTemplate* CreatePlotPlanDocTemplate()
{
    return new CMultiDocTemplate(139, RUNTIME_CLASS(CZOVPPDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CZOVPPView));
}
