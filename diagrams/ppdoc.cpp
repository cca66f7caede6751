#include "diagrams/ppdoc.h"

#include "diagram/SKFRAME.h"

IMPLEMENT_DYNCREATE(CZOVPPDoc, CVLGrafxDoc)
IMPLEMENT_DYNCREATE(CZOVPPView, VL_View)

CMultiDocTemplate* CreatePlotPlanDocTemplate()
{
    return new CMultiDocTemplate(139, RUNTIME_CLASS(CZOVPPDoc), RUNTIME_CLASS(SK_Frame), RUNTIME_CLASS(CZOVPPView));
}
