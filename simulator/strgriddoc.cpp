#include "simulator/strgriddoc.h"

IMPLEMENT_DYNCREATE(CStrGridDoc, CDocument)
IMPLEMENT_DYNCREATE(CStrGridView, CView)

CMultiDocTemplate* CreateStrGridDocTemplate(UINT nIDResource)
{
    return new CMultiDocTemplate(nIDResource, RUNTIME_CLASS(CStrGridDoc), RUNTIME_CLASS(CFrameWnd),
                                 RUNTIME_CLASS(CStrGridView));
}
