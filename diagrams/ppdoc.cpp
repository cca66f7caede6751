#include "diagrams/ppdoc.h"

#include "diagram/SKFRAME.h"
#include "resources/resource_ids.h"

IMPLEMENT_DYNCREATE(CZOVPPDoc, CVLGrafxDoc)
IMPLEMENT_DYNCREATE(CZOVPPView, VL_View)

CMultiDocTemplate* CreatePlotPlanDocTemplate()
{
    return new CMultiDocTemplate(resources::IDR_PLOT_PLAN_TYPE, RUNTIME_CLASS(CZOVPPDoc), RUNTIME_CLASS(SK_Frame),
                                 RUNTIME_CLASS(CZOVPPView));
}
