#include "diagrams/blockdoc.h"

IMPLEMENT_DYNCREATE(CZOVBlockDoc, CZOVBaseDoc)
IMPLEMENT_DYNCREATE(CZOVBlockView, CView)

CMultiDocTemplate* CreateBlockDocTemplate()
{
    auto* docTemplate = new CMultiDocTemplate(130, RUNTIME_CLASS(CZOVBlockDoc), RUNTIME_CLASS(CFrameWnd),
                                              RUNTIME_CLASS(CZOVBlockView));
    docTemplate->SetContainerInfo(131);
    docTemplate->SetServerInfo(132, 133);
    return docTemplate;
}
