// The fourteen document templates of the program, registered in this order.
#include "app/childfrm.h"
#include "app/ipframe.h"
#include "app/zovtest.h"
#include "basis/stdbasisdoc.h"
#include "basis/stdbasisframe.h"
#include "basis/stdbasisviews.h"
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
#include "resources/ole_resource_ids.h"
#include "resources/resource_ids.h"
#include "simulator/strgriddoc.h"

using namespace resources;

namespace {

// The class id under which the first seven templates are served to other programs.
constexpr const char* kTemplateClassId = "{E7A09A95-AEBC-11D0-98F5-0020AF3964A6}";
constexpr int kServedTemplates = 7;

// The macro builds a template from a resource id and three runtime classes, so each class named
// must carry runtime class information for RUNTIME_CLASS to compile.
#define MAKE_TEMPLATE(resourceId, Doc, Frame, View) \
    new CMultiDocTemplate(resourceId, RUNTIME_CLASS(Doc), RUNTIME_CLASS(Frame), RUNTIME_CLASS(View))

} // namespace

void CZovtestApp::AddDocumentTemplates(bool interactive)
{
    // The project template is made ahead of the others so that its container and server resources
    // can be set before it is registered. The hidden automation start passes FALSE and goes
    // without them.
    CDocTemplate* project = MAKE_TEMPLATE(IDR_PROJECT_TYPE, CZovtestDoc, CChildFrame, CZovtestView);
    if (interactive) {
        project->SetContainerInfo(IDR_CNTR_INPLACE);
        project->SetServerInfo(IDR_SRVR_EMBEDDED, IDR_SRVR_INPLACE, RUNTIME_CLASS(CInPlaceFrame));
    }
    // The order fixes both the index of each template and whether it is served. The array has
    // exactly kDocumentTemplateCount places: one entry too many does not compile, while one too
    // few leaves a null pointer that the loop below would still register.
    m_templates = {
        project,
        CreateBlockDocTemplate(),
        MAKE_TEMPLATE(IDR_HTML_REPORT_TYPE, CvlGXGridSpecHtmlDoc, CvlGXGridSpecChildFrm, CvlGXGridSpecHtmlView),
        CreatePfdDocTemplate(),
        CreatePlotPlanDocTemplate(),
        CreateStrGridDocTemplate(IDR_STREAM_LIST_TYPE),
        CreateVlsDocTemplate(IDR_SPREADSHEET_TYPE),
        MAKE_TEMPLATE(IDR_SCHEDULE_SCD_TYPE, CZOVTreeDoc, CChildFrame, CZOVTreeView),
        MAKE_TEMPLATE(IDR_SCHEDULE_SPB_TYPE, CZOVSpbTreeDoc, CChildFrame, CZOVSpbTreeView),
        MAKE_TEMPLATE(IDR_SCHEDULE_SPC_TYPE, CZOVSpcTreeDoc, CChildFrame, CZOVSpcTreeView),
        MAKE_TEMPLATE(IDR_SCHEDULE_SPD_TYPE, CZOVSpdTreeDoc, CChildFrame, CZOVSpdTreeView),
        MAKE_TEMPLATE(IDR_SCHEDULE_SCS_TYPE, CZOVScsTreeDoc, CChildFrame, CZOVScsTreeView),
        MAKE_TEMPLATE(IDR_STANDARD_BASIS_TYPE, CStdBasisDoc, CStdBasisChildFrm, CStdBasisLeftView),
        MAKE_TEMPLATE(IDR_PID_TYPE, CPIDDoc, CPIDChildFrm, CPIDView),
    };
    for (int index = 0; index < kDocumentTemplateCount; ++index) {
        CDocTemplate* docTemplate = m_templates[static_cast<std::size_t>(index)];
        AddDocTemplate(docTemplate);
        // Indexes 0 to 6 are connected, from the project to the spreadsheet; the first schedule
        // template, at index 7, is registered only. Moving an entry across this border changes
        // what other programs are offered.
        if (index < kServedTemplates)
            m_server.ConnectTemplate(kTemplateClassId, docTemplate, FALSE);
    }
}
