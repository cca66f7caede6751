// The fourteen document templates of the program, registered in this order.
#include "app/childfrm.h"
#include "app/zovtest.h"
#include "basis/stdbasisdoc.h"
#include "basis/zovtreedoc.h"
#include "basis/zovtreeview.h"
#include "diagrams/blockdoc.h"
#include "diagrams/pfddoc.h"
#include "diagrams/ppdoc.h"
#include "evaluation/vlsframe.h"
#include "explorer/zovtestdoc.h"
#include "explorer/zovtestview.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/pid_document/piddoc.h"
#include "simulator/strgriddoc.h"

namespace {

// The class id under which the first seven templates are served to other programs.
constexpr const char* kTemplateClassId = "{E7A09A95-AEBC-11D0-98F5-0020AF3964A6}";
constexpr int kServedTemplates = 7;

// In-place and embedding resources of the project document's template.
constexpr UINT IDR_CNTR_INPLACE = 6;
constexpr UINT IDR_SRVR_EMBEDDED = 5;
constexpr UINT IDR_SRVR_INPLACE = 4;

#define MAKE_TEMPLATE(resourceId, Doc, Frame, View) \
    new CMultiDocTemplate(resourceId, RUNTIME_CLASS(Doc), RUNTIME_CLASS(Frame), RUNTIME_CLASS(View))

} // namespace

void CZovtestApp::AddDocumentTemplates(bool interactive)
{
    CDocTemplate* project = MAKE_TEMPLATE(129, CZovtestDoc, CChildFrame, CZovtestView);
    if (interactive) {
        project->SetContainerInfo(IDR_CNTR_INPLACE);
        project->SetServerInfo(IDR_SRVR_EMBEDDED, IDR_SRVR_INPLACE);
    }
    m_templates = {
        project,
        CreateBlockDocTemplate(),
        MAKE_TEMPLATE(138, CvlGXGridSpecHtmlDoc, CvlGXGridSpecChildFrm, CvlGXGridSpecHtmlView),
        CreatePfdDocTemplate(),
        CreatePlotPlanDocTemplate(),
        CreateStrGridDocTemplate(142),
        CreateVlsDocTemplate(161),
        MAKE_TEMPLATE(7001, CZOVTreeDoc, CChildFrame, CZOVTreeView),
        MAKE_TEMPLATE(353, CZOVSpbTreeDoc, CChildFrame, CZOVSpbTreeView),
        MAKE_TEMPLATE(7002, CZOVSpcTreeDoc, CChildFrame, CZOVSpcTreeView),
        MAKE_TEMPLATE(7003, CZOVSpdTreeDoc, CChildFrame, CZOVSpdTreeView),
        MAKE_TEMPLATE(7004, CZOVScsTreeDoc, CChildFrame, CZOVScsTreeView),
        MAKE_TEMPLATE(167, CStdBasisDoc, CStdBasisChildFrm, CStdBasisLeftView),
        MAKE_TEMPLATE(352, CPIDDoc, CPIDChildFrm, CPIDView),
    };
    for (int index = 0; index < kDocumentTemplateCount; ++index) {
        CDocTemplate* docTemplate = m_templates[static_cast<std::size_t>(index)];
        AddDocTemplate(docTemplate);
        if (index < kServedTemplates)
            m_server.ConnectTemplate(kTemplateClassId, docTemplate, FALSE);
    }
}
