// The project document of the open project: the ".YQW" document of template 129 in the working
// folder. Opening it shows the project in the main window (its list window, the explorer's trees
// and the project's menu bar and title); closing it takes all of that down again.
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/diagramdocuments.h"

#include "controller/zovshell_lifecycle.h"

#include "controller/doctemplates.h"
#include "controller/itemhooks.h"
#include "controller/mainwindow.h"
#include "controller/workspaceviews.h"
#include "imports/block_layout/diagram.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "project/projectfiles.h"
#include "resources/resource_ids.h"

using namespace lifecycle;

namespace {


CDocTemplate* ProjectDocumentTemplate()
{
    return DocTemplateOf(resources::IDR_PROJECT_TYPE);
}

// Closes every document of every template without asking to save.
void CloseAllDocuments()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (CDocTemplate* docTemplate = app->GetNextDocTemplate(position))
            docTemplate->CloseAllDocuments(FALSE);
}

} // namespace

CDocument* ZovShell::ViewOps::FindOpenDocument(const ZovShell& shell, const char* path)
{
    if (!shell.m_documents->projectDoc || !path || !*path)
        return nullptr;
    return LowerCase(shell.m_documents->projectDoc->GetPathName().str()) == LowerCase(platform::NativePath(path)) ? shell.m_documents->projectDoc : nullptr;
}

int ZovShell::ViewOps::OpenZOVDocument(ZovShell& shell, const char* projectName)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow);
    CDocTemplate* docTemplate = ProjectDocumentTemplate();
    if (!frame || !docTemplate || !projectName || !*projectName)
        return 0;
    const std::string path =
        platform::PathJoin(shell.ProjectFolder(0).str(), std::string(projectName) + "." + "YQW");
    if (ViewOps::FindOpenDocument(shell, path.c_str()))
        return 1;
    if (!platform::FileExists(path) && !TreeOps::WriteProjectHeaderFile(path.c_str()))
        return 0;
    CString caption;
    shell.GetProjectCaption(caption);
    frame->SetMainTitle(shell.BuildWindowTitle(caption.c_str(), nullptr).c_str());

    CDocument* document = docTemplate->OpenDocumentFile(path.c_str());
    if (!document)
        return 0;
    shell.CreateWorkspaceViews();
    shell.m_documents->projectDoc = document;
    if (auto* hooks = dynamic_cast<CItemHooks*>(document))
        shell.RegisterDocument(hooks);
    shell.FlushTreeChanges();
    if (WorkspaceViews* trees = shell.Views())
        trees->EnsureRootsVisible();
    // A block flow diagram document made from now on reads the scenario's files.
    Diagram::SetUserInstance(shell.m_userInstance);
    Diagram::SetProcFileName(projectfiles::kProcessFile);
    Diagram::SetBlkDigFileName(projectfiles::kBlockDiagramFile);
    return 1;
}

int ZovShell::ViewOps::CloseZOVDocument(ZovShell& shell)
{
    TreeOps::ClearDocuments(shell);
    CloseAllDocuments();
    ViewOps::RemoveWorkspaceViews(shell);
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow))
        frame->SetMainTitle(shell.BuildWindowTitle(nullptr, nullptr).c_str());
    return 1;
}
