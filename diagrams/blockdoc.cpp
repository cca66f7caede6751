#include "diagrams/blockdoc.h"

#include "diagram/SKFRAME.h"
#include "resources/resource_ids.h"

IMPLEMENT_DYNCREATE(CZOVBlockDoc, CVLGrafxDoc)
IMPLEMENT_DYNCREATE(CZOVBlockView, VL_View)

CMultiDocTemplate* CreateBlockDocTemplate()
{
    auto* docTemplate = new CMultiDocTemplate(resources::IDR_BLOCK_TYPE, RUNTIME_CLASS(CZOVBlockDoc),
                                              RUNTIME_CLASS(SK_Frame), RUNTIME_CLASS(CZOVBlockView));
    docTemplate->SetContainerInfo(131);
    docTemplate->SetServerInfo(132, 133);
    return docTemplate;
}
