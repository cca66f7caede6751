#include "diagrams/pfddoc.h"

#include "diagram/SKFRAME.h"

IMPLEMENT_DYNCREATE(CZOVPFDDoc, CVLGrafxDoc)
IMPLEMENT_DYNCREATE(CZOVPFDView, VL_View)

CMultiDocTemplate* CreatePfdDocTemplate()
{
    return new CMultiDocTemplate(137, RUNTIME_CLASS(CZOVPFDDoc), RUNTIME_CLASS(SK_Frame), RUNTIME_CLASS(CZOVPFDView));
}
