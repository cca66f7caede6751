// Views asked for by name (by another program handing over a command line), the diagram
// commands that those names reach, the cost basis and the about box.
#include "controller/zovshell.h"
#include "controller/viewops.h"
#include "controller/diagramdocuments.h"

#include "controller/notavailable.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "platform/document.h"
#include "platform/framewnd.h"

#include <cerrno>
#include <cstdlib>

namespace {

constexpr UINT kViewRequestMessage = 1227;
constexpr int kCostBasisSpecsCode = 2205;

// A view number: the whole text a positive decimal number; 0 for anything else.
long ViewNumber(const char* text)
{
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && number > 0 ? number : 0;
}

} // namespace

// A view of the open project by name, without regard to case: "BFD" and "PFD" open or bring
// forward the diagrams (1), "STREAMS LIST" the process streams list (its answer); a positive
// number goes to the main window as message 1227 (0). 0 without a project or name.
int ZovShell::ShowViewByName(const char* viewName)
{
    if (!IsProjectOpen() || !viewName || !*viewName)
        return 0;
    const CString name(viewName);
    if (name.CompareNoCase("BFD") == 0) {
        ShowBlockDiagram(1);
        return 1;
    }
    if (name.CompareNoCase("PFD") == 0) {
        ShowProcessFlowDiagram(1);
        return 1;
    }
    if (name.CompareNoCase("STREAMS LIST") == 0)
        return OpenProcessStreamsList(1);
    if (const long kind = ViewNumber(viewName); kind > 0 && m_mainWindow)
        SendMessage(m_mainWindow, kViewRequestMessage, 0, static_cast<LPARAM>(kind));
    return 0;
}

int ZovShell::ViewOps::ActivateDocument(CDocument* document)
{
    if (!document)
        return 0;
    POSITION position = document->GetFirstViewPosition();
    CView* view = position ? document->GetNextView(position) : nullptr;
    if (!view)
        return 0;
    view->SetFocus();
    if (auto* frame = dynamic_cast<CFrameWnd*>(view->GetParent()))
        frame->ActivateFrame();
    return 0;
}

// The menu command passes open = 0 while the diagram is open, so it toggles; a request by name
// or message always opens or brings forward.
// With open set: activates the open diagram, or opens it; with open 0: closes it.
int ZovShell::ShowBlockDiagram(int open)
{
    if (!open)
        return ViewOps::CloseBlockDiagram(*this);
    if (m_documents->blockDoc)
        return ViewOps::ActivateDocument(m_documents->blockDoc);
    return OpenBlockDiagram();
}

// The capital-cost basis values of the open project, read-only.
int ZovShell::ShowCostBasis()
{
    CStrList names;
    CStrList values;
    if (IsProjectOpen()) {
        CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
        CvlProjectConfig basis(&project, kCostBasisSpecsCode);
        if (basis.IsValid())
            basis.LoadAllSlots(names, values);
    }
    return dlgbridge_costbasis(&names, &values);
}

int ZovShell::ShowAbout()
{
    return dlgbridge_about();
}
