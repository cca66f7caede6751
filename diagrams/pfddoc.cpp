#include "diagrams/pfddoc.h"

IMPLEMENT_DYNCREATE(CZOVPFDDoc, CZOVBaseDoc)
IMPLEMENT_DYNCREATE(CZOVPFDView, CView)

CMultiDocTemplate* CreatePfdDocTemplate()
{
    return new CMultiDocTemplate(137, RUNTIME_CLASS(CZOVPFDDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CZOVPFDView));
}
