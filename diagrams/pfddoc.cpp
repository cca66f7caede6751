#include "diagrams/pfddoc.h"

#include "diagram/SKFRAME.h"
#include "resources/resource_ids.h"

IMPLEMENT_DYNCREATE(CZOVPFDDoc, CVLGrafxDoc)
IMPLEMENT_DYNCREATE(CZOVPFDView, VL_View)

CMultiDocTemplate* CreatePfdDocTemplate()
{
    return new CMultiDocTemplate(resources::IDR_PFD_TYPE, RUNTIME_CLASS(CZOVPFDDoc), RUNTIME_CLASS(SK_Frame),
                                 RUNTIME_CLASS(CZOVPFDView));
}
