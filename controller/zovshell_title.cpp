// The controller record's window title and the retitling of the project after save-as.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/diagramdocuments.h"

#include "controller/mainwindow.h"
#include "controller/titlebar.h"
#include "controller/workspaceviews.h"
#include "controller/zovshell_windows.h"
#include "imports/dialogs/zov_dlgs_version.h"
#include "platform/atomicfile.h"
#include "platform/document.h"

CString ZovShell::GetTitleBar() const
{
    return TitleBarText();
}

CString ZovShell::BuildWindowTitle(const char* documentPart, const char* buildText) const
{
    ZovVersionInfo version{};
    zov_dlgs_GetVersionInfo(&version);
    CString title;
    if (documentPart)
        title = CString(documentPart) + " - ";
    title += GetTitleBar() + " " + version.versionText;
    if (buildText)
        title += CString(".") + buildText;
    title += CString(" (") + version.releaseText + ")";
    title += CString(" - ") + version.editionText;
    return title;
}

int ZovShell::ViewOps::RetitleProject(ZovShell& shell, const char* newProject, const char*, const char*, const char* newScenario,
                             const char* newDocumentPath)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow);
    if (!frame)
        return 0;
    CString caption;
    caption.Format("%s (%s)", newProject ? newProject : "", newScenario ? newScenario : "");
    frame->SetMainTitle(shell.BuildWindowTitle(caption.c_str(), nullptr).c_str());
    if (WorkspaceViews* trees = shell.Views())
        trees->UpdateRootTitles(caption.c_str());
    const CString path = newDocumentPath ? newDocumentPath : "";
    TreeOps::NotifyRenamed(shell, caption.c_str(), path.c_str());

    // The project document file is made empty first; only when that works is the document
    // written there.
    const bool created = !path.IsEmpty() && platform::WriteFileAtomically(path.c_str(), std::string());
    if (created)
        TreeOps::WriteProjectHeaderFile(path.c_str());
    if (shell.m_documents->projectDoc)
        shell.m_documents->projectDoc->SetPathName(path.c_str(), TRUE);
    // Open result sheets keep their work beside the project: they move with it.
    if (created)
        EvaluationOps::RelocateVlsDocuments(path.c_str());
    return created ? 1 : 0;
}
