#include "evaluation/vlsgriddoc.h"

IMPLEMENT_DYNCREATE(CVlsGridDoc, CDocument)
IMPLEMENT_DYNCREATE(CVlsChildFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(CVlsGridView, CView)
IMPLEMENT_DYNAMIC(CVlsDocTemplate, CMultiDocTemplate)

CVlsDocTemplate* CreateVlsDocTemplate(UINT nIDResource)
{
    return new CVlsDocTemplate(nIDResource, RUNTIME_CLASS(CVlsGridDoc), RUNTIME_CLASS(CVlsChildFrame),
                               RUNTIME_CLASS(CVlsGridView));
}
