// A component's spec sheet: opening it modeless beside the trees, which component's sheet is
// open, and taking back what the user changed in it when the sheet is saved (the engine's work
// files go, the project's files are read again, and a changed description renames the
// component).
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/specsheets.h"

#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/project_model_editor/specsheet.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/waitcursor.h"
#include "project/projfile_names.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kSpecSheetWorkFile = "TQN10000";
constexpr const char* kSpecSheetWorkFile2 = "TQN10111";
constexpr const char* kSpecSheetDoneMarker = "TQN102OK";
constexpr const char* kSpecSheetDescriptionSlot = "CpItemDescription";
constexpr const char* kSpecSheetDisplayNameSlot = "Display Name";
// A component's display name is its class code, blank-padded to this width, then its name.
constexpr int kSpecSheetClassCodeWidth = 14;

// The work files of an engine run over the sheet's values, gone whether they were there or not.
void DeleteSpecSheetWorkFiles()
{
    for (const char* file : {kSpecSheetWorkFile, kSpecSheetWorkFile2})
        _vl_ld_26(file);
    DeleteFile(kSpecSheetDoneMarker);
}

// Closing the component's document closes its sheet; the documents' flag 0 is for the sheets
// of deleted components, which have nothing left to save into.
void NoteSpecSheetDocument(const std::string& document)
{
    OpenGXGridSpecDocAsking(document.c_str(), [document](int flag) {
        CvlSpecSheetWindow* sheet = CvlSpecSheetWindow::Find(document.c_str());
        if (!sheet)
            return 1;
        return sheet->CloseAsking(flag ? CvlSpecSheetWindow::kMayKeepOpen : CvlSpecSheetWindow::kComponentGone);
    });
}

} // namespace

void ZovShell::BasisOps::ClearPendingSpecEdit(ZovShell& shell)
{
    shell.m_specSheets->pendingSpecComponent.Empty();
    shell.m_specSheets->pendingSpecSource.Empty();
}

int ZovShell::BasisOps::CloseComponentSpecSheets(int mayKeepOpen)
{
    const auto request = mayKeepOpen ? CvlSpecSheetWindow::kMayKeepOpen : CvlSpecSheetWindow::kMustClose;
    int allClosed = 1;
    for (CvlSpecSheetWindow* sheet : CvlSpecSheetWindow::OpenSheets())
        if (!sheet->CloseAsking(request))
            allClosed = 0;
    return allClosed;
}

int ZovShell::BasisOps::EditComponentParameters(ZovShell& shell, DWORD_PTR componentId)
{
    CString source, area, name, shown;
    if (!shell.m_objTree || !shell.m_objTree->GetNode(componentId) ||
        !shell.m_objTree->GetInfoVlComp(componentId, source, area, name, &shown) || source.IsEmpty() || area.IsEmpty())
        return 0;
    // The component's own sheet keeps what was typed in it.
    if (CvlSpecSheetWindow* open = CvlSpecSheetWindow::Find(name.c_str());
        open && open->ItemNames().source == source.str() && open->ItemNames().area == area.str()) {
        open->ShowWindow(SW_SHOW);
        open->SetFocus();
        return 1;
    }
    // One sheet at a time, as there is one pending edit: another sheet is closed first, its
    // unsaved typing offered for saving; kept open, it stays the pending edit.
    if (!BasisOps::CloseComponentSpecSheets(1))
        return 0;
    BasisOps::ClearPendingSpecEdit(shell);
    shell.m_specSheets->pendingSpecComponent = name;
    shell.m_specSheets->pendingSpecSource = source;
    shell.m_specSheets->pendingSpecArea = area;
    status_write_simple("Preparing to display project component parameters screen. Please wait ...");
    int opened = 0;
    {
        // The sheet keeps the project open while it lives: its component refers to it.
        auto project = std::make_shared<const CvlProject>(shell.m_userInstance, shell.GetProjectName().c_str(),
                                                          shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
        if (project->IsValid() && CvlProjectObject(name.c_str(), VL_CLASS_COMPONENT, project.get()).IsValid()) {
            CvlProjectObjectUI editor(name.c_str(), VL_CLASS_COMPONENT, project.get());
            editor.SetSheetItem(source.c_str(), area.c_str());
            editor.SetSheetParent(project);
            // The sheet is the component's spreadsheet document while it is open.
            const std::string document = name.str();
            editor.SetSheetClosed([document] { ForgetGXGridSpecDoc(document.c_str()); });
            opened = editor.IsValid() && editor.Edit(nullptr);
            if (opened)
                NoteSpecSheetDocument(document);
        }
    }
    if (!opened)
        BasisOps::ClearPendingSpecEdit(shell);
    status_write_simple("Ready");
    return 1;
}

int ZovShell::BasisOps::TakeBackEditedSpecs(ZovShell& shell)
{
    const CWaitCursor wait;
    status_write_simple("Done editing the component specifications ...");
    shell.m_specSheets->spreadsheetKind = 0;
    // A pending edit lasts while its sheet is open: one closed unsaved has nothing to take back,
    // and a report then is another window's.
    if (!shell.m_specSheets->pendingSpecComponent.IsEmpty() && !shell.IsSpreadsheetDocOpen(shell.m_specSheets->pendingSpecComponent.c_str()))
        BasisOps::ClearPendingSpecEdit(shell);
    if (shell.m_specSheets->pendingSpecComponent.IsEmpty())
        return 0;
    DeleteSpecSheetWorkFiles();
    ProjectOps::ReloadProjectFiles(shell);
    const DWORD_PTR id =
        shell.m_objTree ? shell.m_objTree->GetVlCompId(shell.m_specSheets->pendingSpecSource.c_str(), shell.m_specSheets->pendingSpecArea.c_str(),
                                           shell.m_specSheets->pendingSpecComponent.c_str())
                  : 0;
    if (id) {
        CIdList streams;
        SimulatorOps::CollectStreamConnections(shell, id, &streams, 0, 0);
        TreeOps::QueueUpdatedStreamList(shell, &streams);
        // Read after the reload: the sheet has written the component's file.
        CString description, displayName;
        {
            CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr,
                               nullptr, 0);
            CString file;
            projfile_numbered_proj_name(shell.m_specSheets->pendingSpecSource.c_str(), file);
            const CvlProjectObject area(shell.m_specSheets->pendingSpecArea.c_str(),
                                        CvlZOVLib::GetClassId(file.c_str(), shell.m_specSheets->pendingSpecArea.c_str()), &project);
            const CvlProjectObject component(shell.m_specSheets->pendingSpecComponent.c_str(), VL_CLASS_COMPONENT, &area);
            if (!component.IsValid() || !component.GetValue(kSpecSheetDescriptionSlot, description))
                description.Empty();
            if (!component.IsValid() || !component.GetValue(kSpecSheetDisplayNameSlot, displayName))
                displayName.Empty();
        }
        if (!description.IsEmpty() && description.CompareNoCase(displayName.Mid(kSpecSheetClassCodeWidth)) != 0)
            TreeOps::ApplyComponentName(shell, id, description.c_str());
        TreeOps::QueueUpdated(shell, id);
        shell.FlushTreeChanges();
    }
    status_write_simple("Completed saving the component specifications ...");
    BasisOps::ClearPendingSpecEdit(shell);
    status_write_simple("Ready");
    return 1;
}
