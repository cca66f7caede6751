// Taking an open project apart: its documents, object files, lists and markers; the unload at
// shut-down; the confirmations that guard closing and deleting; the shared Yes/No question.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/areacache.h"
#include "controller/openprojectstate.h"
#include "controller/resultlinks.h"
#include "controller/simulatordata.h"

#include "controller/mainwindow.h"
#include "controller/zovshell_lifecycle.h"

#include "imports/error_message/errmsg.h"
#include "imports/object_file/object_file.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/projectlocation.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/shared_value/zovlib_v.h"
#include "imports/status_bar/statusbar.h"
#include "platform/doctemplate.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"
#include "platform/wnd.h"
#include "project/projectfiles.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"


namespace {

constexpr const char* kConfirmationKey = "Settings\\Confirmation";
constexpr int kProjectPicked = 1;   // the picker's answer for a chosen project

// Asks the string-table question unless the confirmation setting of that name is 0 (then Yes).
int Confirm(const char* setting, UINT prompt, UINT buttons)
{
    // The preset 1 makes a missing setting ask. Only a stored 0 skips the question; a stored 2,
    // for example, still asks.
    DWORD ask = 1;
    if (VlRegGetUserInfoDW(kConfirmationKey, setting, &ask) && ask == 0)
        return IDYES;
    return AfxMessageBox(prompt, buttons | MB_ICONQUESTION);
}

} // namespace

// Closes the project without storing it in the archive; CloseProject does that afterwards. Returns
// 0 when no project is open, and callers such as ReloadProject stop on that.
int ZovShell::ProjectOps::DoCloseProject(ZovShell& shell)
{
    // The project bar's tab is stored while the project still shows it.
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow))
        frame->SaveWindowStates(FALSE);
    if (!shell.IsProjectOpen()) {
        if (ErrMsgDll_GetUserMode() != 1)
            AfxMessageBox("There is no project to close.", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CWaitCursor wait;
    const int closed = ProjectOps::CloseProjectDocuments(shell);
    status_write_simple("");
    return closed;
}

// Works from the outside in: first the windows that show or edit project data, then the saving of
// the state, then the files and lists, and last the project document and the object tree. A window
// left open past the unload would refer to data that is gone.
int ZovShell::ProjectOps::CloseProjectDocuments(ZovShell& shell)
{
    // The diagrams and the result sheets (template 161) close here, the sheets without writing
    // their archives. None stays open past the project.
    if (CWnd* window = CWnd::FromHandle(shell.m_mainWindow))
        window->Invalidate();
    ViewOps::CloseBlockDiagram(shell);
    ViewOps::ClosePfd(shell);
    ViewOps::ClosePidDiagram(shell);
    // A specification window edits the project's files: it closes with them. A spec sheet
    // still open here (a close that asked nothing before) offers its typing for saving first.
    BasisOps::CloseSpecWindows();
    BasisOps::CloseComponentSpecSheets(0);
    if (CWinApp* app = AfxGetApp())
        for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
            if (CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
                docTemplate && docTemplate->GetResourceID() == resources::IDR_SPREADSHEET_TYPE)
                docTemplate->CloseAllDocuments(FALSE);
    _vl_ld_34(projectfiles::kProcessFile);
    _vl_ld_34(projectfiles::kBlockDiagramFile);
    // The state has to be saved before the unload, which resets the project info and clears the
    // project name.
    ProjectOps::SaveProjectState(shell, 1);
    ProjectOps::UnloadProjectFiles(shell);
    return ProjectOps::ReleaseProject(shell);
}

// Shared by a normal close and by SaveAndUnloadProject. It saves nothing but the mapped areas, so
// callers run SaveProjectState first.
int ZovShell::ProjectOps::UnloadProjectFiles(ZovShell& shell)
{
    shell.OnProjectSwitch();
    // The mapping is written while its lists still exist; FreeMappingLists below empties them.
    MappingOps::SaveMappedAreas(shell, projectfiles::kMappingFile);
    _vl_ld_26(projectfiles::kSimulatorInputFile);
    _vl_ld_26(projectfiles::kSimulatorOutputFile);
    ViewOps::ExcelUnloadWorkbook(shell);
    shell.m_results->workbookSync = nullptr;
    ProjectOps::FinishProjectClose(shell);
    ProjectOps::FreeFileTableLists(shell);
    MappingOps::FreeMappingLists(shell);
    return 1;
}

// Resets what the record holds about the project, makes the backups and removes the unclean-close
// markers. The steps that need the project's names or folders come before the name is cleared at
// the end.
void ZovShell::ProjectOps::FinishProjectClose(ZovShell& shell)
{
    // The info is overwritten with an empty value instead of being freed, so a pointer to it stays
    // valid.
    if (shell.ProjectInfo())
        *shell.m_openProject->projectInfo = ProjectFileInfo{};
    shell.m_areaCache->Clear();
    BasisOps::ClearBasisTableMaps(shell);
    CStrList* importNames = nullptr;
    CStrList* importNumbers = nullptr;
    // The two lists belong to the shared value library: they are emptied in place and must not be
    // deleted here.
    zovlib_v_get_import_files_list2(&importNames, &importNumbers);
    importNames->RemoveAll();
    importNumbers->RemoveAll();
    shell.SetProjectOpen(0);
    for (CString& file : shell.m_results->evaluationFiles)
        file.Empty();
    shell.m_simulator->simulatorDataLoaded = 0;
    shell.BackupProjectArchive(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    const CString working = shell.ProjectFolder(0);
    const CString archive = shell.ProjectFolder(1);
    // Without a folder the marker's bare name could be taken relative to the current folder, hence
    // the check. The markers go only after the archive backup, so a close interrupted before this
    // point leaves them behind.
    if (!working.IsEmpty())
        DeleteFile(platform::PathJoin(working.str(), projectfiles::kUncleanCloseMarker).c_str());
    if (!archive.IsEmpty())
        DeleteFile(platform::PathJoin(archive.str(), projectfiles::kUncleanCloseMarker).c_str());
    ffile_obj_file_copy(projectfiles::kProjectFile, projectfiles::kProjectBackupFile);
    // From here on the project has no name. A caller that needs the name or the folders after the
    // close must copy them beforehand, as CloseProject and ReloadProject do.
    shell.SetProjectName("");
}

// The last stage of a close, run after UnloadProjectFiles. The shut-down path leaves it out.
int ZovShell::ProjectOps::ReleaseProject(ZovShell& shell)
{
    shell.OnProjectSwitch();
    ViewOps::CloseZOVDocument(shell);
    shell.UnloadUnits();
    TreeOps::ClearObjectTree(shell);
    return 1;
}

// The shut-down path: it saves the state and unloads the files, but closes no document windows and
// does not release the project document or the tree. Having no open project counts as success.
int ZovShell::ProjectOps::SaveAndUnloadProject(ZovShell& shell)
{
    if (!shell.IsProjectOpen())
        return 1;
    CWaitCursor wait;
    ProjectOps::SaveProjectState(shell, 1);
    ProjectOps::UnloadProjectFiles(shell);
    return 1;
}

// 6 Yes, 7 No, 2 Cancel. No without asking when the project holds no change of the user's.
int ZovShell::ConfirmCloseProject()
{
    // The spreadsheet documents go first, a spec sheet asking about its unsaved typing: kept
    // open, it keeps the project open too.
    if (!CloseAllSpreadsheetDocs(1))
        return IDCANCEL;
    // Nothing to store: the stored project stays as it is and nothing need be asked.
    if (!HasUnsavedChanges())
        return IDNO;
    // With this confirmation switched off the answer is Yes, so changes are stored without a
    // question and not dropped.
    return Confirm("Close Project", resources::IDS_SAVE_PROJECT_CHANGES, MB_YESNOCANCEL);
}

// Like the two questions below, this returns IDYES (6) or IDNO (7), not 1 or 0. Both are nonzero,
// so the caller has to compare with IDYES.
int ZovShell::ProjectOps::ConfirmDeleteArea()
{
    return Confirm("Delete Area", resources::IDS_CONFIRM_DELETE_AREA, MB_YESNO);
}

int ZovShell::ProjectOps::ConfirmDeleteComponent()
{
    return Confirm("Delete Component", resources::IDS_CONFIRM_DELETE_COMPONENT, MB_YESNO);
}

int ZovShell::ProjectOps::ConfirmDeleteReportGroup()
{
    return Confirm("Delete Report Group", resources::IDS_CONFIRM_DELETE_REPORT_GROUP, MB_YESNO);
}

// Keeps the question in the open-project record until AskYesNo shows it. A null becomes an empty
// text. The caption is cut to 50 characters and the text to 100, so a text of 120 characters loses
// its last 20.
void ZovShell::ProjectOps::SetQuestion(ZovShell& shell, const char* caption, const char* text)
{
    shell.m_openProject->questionCaption = CString(caption ? caption : "").Left(50);
    shell.m_openProject->questionText = CString(text ? text : "").Left(100);
}

// Shows what SetQuestion stored last and returns 1 for Yes, otherwise 0. The texts are not
// cleared, so a second call without SetQuestion repeats the same question.
int ZovShell::ProjectOps::AskYesNo(ZovShell& shell)
{
    return MessageBox(shell.m_mainWindow, shell.m_openProject->questionText.c_str(), shell.m_openProject->questionCaption.c_str(), MB_YESNO | MB_ICONQUESTION) ==
                   IDYES
               ? 1
               : 0;
}

int ZovShell::ProjectOps::DoEditProject(ZovShell& shell)
{
    if (!shell.IsProjectOpen()) {
        AfxMessageBox("There is no project to edit.", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    BasisOps::EditProjectSpecFiles(shell);
    status_write_simple("Waiting for user input.");
    return 1;
}

// The result tells that the command ran, not that a project was deleted: it is 1 even when the
// user cancels in DeleteProject.
int ZovShell::ProjectOps::DoDeleteProject(ZovShell& shell)
{
    if (shell.IsProjectOpen()) {
        AfxMessageBox("To delete a project, first close the current project.", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    platform::SetCurrentFolder(vlreg::InstallFolder("ProjectsDir"));
    // Passed empty, the name makes DeleteProject show the picker.
    CString project;
    ProjectOps::DeleteProject(shell, project);
    return 1;
}

// An empty name is filled in by the picker, so the caller's string holds the chosen project
// afterwards. Returns 0 when nothing was deleted, whether through a cancel, a scenario in use, a
// No or a failure.
int ZovShell::ProjectOps::DeleteProject(ZovShell& shell, CString& project)
{
    if (project.IsEmpty() && SimulatorOps::SelectArchivedProject(nullptr, "Select a Project to delete", project) != kProjectPicked)
        return 0;
    // The name is tested again after the picker, because an empty one would point at the whole
    // archive location instead of one project. Use by others is checked before the question, so
    // the user does not confirm a deletion that cannot happen.
    if (project.IsEmpty() || !ProjectOps::IsStoredProjectFree(project))
        return 0;
    CString question;
    question.Format("Are you sure you want to delete Project %s?", project.c_str());
    CWnd* owner = CWnd::FromHandle(shell.m_mainWindow);
    if (MessageBox(owner ? owner->GetSafeHwnd() : nullptr, question.c_str(), "Delete project?",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    const int deleted = vlArchiveDeleteProject(project.c_str());
    if (!deleted) {
        CString text;
        text.Format("The project '%s' could not be deleted.", project.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The working copies go only after the archive was deleted. If that fails, the function has
    // returned above and they are untouched.
    vlCacheDeleteProject(project.c_str(), nullptr);
    return deleted;
}

// One scenario in use is enough to keep the whole project, because deletion takes all its
// scenarios. The first one found is reported and ends the search. A project without scenario
// folders counts as free.
int ZovShell::ProjectOps::IsStoredProjectFree(const CString& project)
{
    // The buffer starts zeroed, so it reads as an empty string if the call writes nothing, and the
    // default folder below is used.
    char current[kYqwPathSize] = {};
    vlGetProjectLocation(current, sizeof current);
    // Without a current location the stored projects are those of the default archive folder.
    const CString location = *current ? CString(current) : CString(vlreg::InstallFolder("ProjectArchiveDir"));
    for (const std::string& scenario :
         platform::ListFolder(platform::PathJoin(location.str(), project.str()), "*", platform::ListKind::Folders)) {
        char message[kYqwText256Size] = {};
        // Two separate checks are made for each scenario: the lock on the stored folder, which
        // supplies its own message, and then the holder known to the cache.
        if (YqwDlg_IsScenarioLocked(location.c_str(), project.c_str(), scenario.c_str(), message, sizeof message)) {
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        CString user, computer;
        if (vlCacheGetHolder(project.c_str(), scenario.c_str(), user, computer)) {
            CString text;
            text.Format("The scenario '%s' of project '%s' is in use by %s on %s.", scenario.c_str(), project.c_str(),
                        user.c_str(), computer.c_str());
            AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    return 1;
}
