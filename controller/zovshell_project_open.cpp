// Opening a project: choosing a stored scenario, bringing it into the working folder, making
// the folder usable and reading the project into the controller and the views.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/openprojectstate.h"
#include "controller/signin.h"
#include "controller/simulatordata.h"

#include "controller/zovshell_lifecycle.h"

#include "controller/mainwindow.h"
#include "controller/projectfileaside.h"
#include "controller/projectitemnames.h"
#include "imports/error_message/errmsg.h"
#include "imports/object_file/object_file.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectlocation.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_security/pwdsec.h"
#include "imports/project_security/securityrecord.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "imports/units/units.h"
#include "imports/utility/utility.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"
#include "project/projectsecurity.h"

#include <string>
#include <vector>

using namespace lifecycle;

namespace {

// The class under which UpdateScreenModels looks up the old components.
constexpr int kComponentClass = 1705;

// Shows the message and returns 0, so that a caller can report and refuse in one statement. A
// caller that still has something to undo, such as the folder change in OpenProjectFiles, calls it
// first and returns afterwards.
int Fail(const CString& text)
{
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// Makes an object file the folder lacks: created, written and released. 0 with the status when
// it cannot be made.
int MakeMissingObjectFile(const char* name, int& status)
{
    if (ffile_exists((std::string(name) + ".tjq").c_str()))
        return 1;
    status = _vl_af3_11(name);
    if (status != OBJF_OK)
        return 0;
    ob_display_rect2(name);
    _vl_ld_34(name);
    return 1;
}

// Both the user and the computer must match. The same user on another machine does not count,
// because that session cannot be judged from here.
bool IsOwnLock(const std::string& path)
{
    const projmodel::LockHolder holder = projmodel::ReadLockHolder(path);
    return holder.user == platform::UserName() && holder.computer == platform::ComputerName();
}

} // namespace

// Returns 1 when no project is open or the open one was closed, and 0 when the user cancels.
// Callers must stop on 0, since the old project is then still open.
int ZovShell::ProjectOps::CloseForSwitch(ZovShell& shell, int templateNext)
{
    if (!shell.IsProjectOpen())
        return 1;
    const int answer = shell.ConfirmCloseProject();
    if (answer == IDCANCEL)
        return 0;
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow))
        frame->CloseStartPage();
    // Template mode is restored before the close when the previous mode was a template, so that
    // CloseProject runs in that mode.
    if (CvlOpenMode::IsPrevModeTemplate())
        CvlOpenMode::SetTemplateMode(1);
    // Only a Yes saves; any other answer that gets this far closes without saving.
    shell.CloseProject(answer == IDYES ? 1 : 0);
    // The close leaves template mode; a template is opened or made next in it again.
    if (templateNext)
        CvlOpenMode::SetTemplateMode(1);
    return 1;
}

int ZovShell::ProjectOps::ChooseAndOpenProject(ZovShell& shell)
{
    // The mode is read before CloseForSwitch, because the close resets it. It decides between the
    // template and the project dialog.
    const int templateMode = CvlOpenMode::IsTemplateMode();
    const int type = templateMode ? kYqwOpenTemplate : kYqwOpenProject;
    if (!ProjectOps::CloseForSwitch(shell, type == kYqwOpenTemplate))
        return 0;
    shell.OnProjectSwitch();
    dir_save_path();
    char location[kYqwPathSize] = {};
    char project[kYqwPathSize] = {};
    char text256[kYqwText256Size] = {};
    char scenario[kYqwPathSize] = {};
    // The null arguments are the fields used only when creating: units, description, remarks,
    // existing file and kind. A confirmed dialog with an empty project name is treated as a
    // cancel.
    if (!YqwDlg_RunProjectDialog(type, location, project, text256, scenario, nullptr, nullptr, nullptr, nullptr, nullptr) ||
        !*project)
        return 0;
    CWaitCursor wait;
    // Scenario and location are set before the open, which reads both from shared state instead of
    // taking them as arguments.
    shell.SetScenarioName(scenario);
    CvlZOVLib::SetCurrentProjectLocation(location);
    return ProjectOps::OpenStoredScenario(shell, project, scenario);
}

// Finds the working folder, makes it current, adds missing object files, checks access and then
// loads. Returns 1 only when the project is fully loaded. The scenario name and the project
// location must have been set by the caller.
int ZovShell::ProjectOps::OpenProjectFiles(ZovShell& shell, const char* projectName, int security)
{
    char location[kYqwPathSize] = {};
    vlGetProjectLocation(location, sizeof location);
    // The stored project must exist under the current location; the working folder below may be
    // missing and is then made.
    if (!projectName || !*projectName || !platform::FolderExists(platform::PathJoin(location, projectName))) {
        CString text;
        text.Format("Project '%s - %s' not found", projectName ? projectName : "", shell.GetScenarioName().c_str());
        return Fail(text);
    }
    CString working;
    vlGetProjectDir(projectName, shell.GetScenarioName().c_str(), working);
    if (!platform::FolderExists(working.str()) && !platform::MakeFolders(working.str())) {
        CString text;
        text.Format("Cannot create directory: %s", working.c_str());
        return Fail(text);
    }
    // The working folder becomes the current folder because the steps that follow use bare file
    // names, among them the project information, the engine work files and the unclean close
    // marker. Without it they would act on whatever folder was current before.
    if (!platform::SetCurrentFolder(working.str())) {
        CString text;
        text.Format("Cannot change directory: %s", working.c_str());
        Fail(text);
        dir_restore_path();
        return 0;
    }
    shell.SetProjectName(projectName);
    shell.m_openProject->projectFiles.projectObjectFile = projectfiles::kProjectFile;
    shell.m_openProject->projectFiles.processObjectFile = projectfiles::kProcessFile;
    // A missing project file is made by the loading of the project's data, with the rest of a
    // new project's files.
    static constexpr std::pair<const char*, const char*> kFiles[] = {
        {projectfiles::kOwnProjectFile, "New Project file cannot be created: %d"},
        {projectfiles::kItemReportFile, "Item Reports Data file cannot be created: %d"},
    };
    // The first file that cannot be made ends the open, and its status number goes into the
    // message.
    for (const auto& [file, message] : kFiles) {
        int status = 0;
        if (!MakeMissingObjectFile(file, status)) {
            CString text;
            text.Format(message, status);
            return Fail(text);
        }
    }
    // Any value other than 1 opens the project without the access check. CreateNewProject passes
    // 1.
    if (security == 1 && !ProjectOps::PassProjectSecurity(shell, projectName, working))
        return 0;
    shell.m_signIn->projectPassword = admin_has_project_password(working.c_str(), projectfiles::kProjectInfoFile);
    shell.m_signIn->securedProject = shell.m_signIn->projectPassword;
    ProjectOps::LoadObjectFile(shell, projectfiles::kProjectInfoFile, kProjectInfoKind);
    // The name is set after the information file is loaded, so it replaces the one stored there.
    // That matters for a copied project, whose file still names its source.
    shell.SetProjectInfoValue(projectfiles::kProjectFileNameSlot, projectName);
    const int loaded = ProjectOps::LoadProject(shell);
    // LoadProject has three results. 1 is success and -1 a failure while reading the project
    // files; both return at once. 0 is a refusal at another point, after which the project
    // information is saved and the lists are emptied.
    if (loaded != 0)
        return loaded > 0 ? 1 : 0;
    ProjectOps::SaveObjectFile(shell, projectfiles::kProjectInfoFile, kProjectInfoKind);
    ProjectOps::ResetProjectLists(shell);
    return 0;
}

// Returns 1 when the user may open the project. On a refusal the project is closed again here, so
// the caller only has to return.
int ZovShell::ProjectOps::PassProjectSecurity(ZovShell& shell, const char* projectName, const CString& working)
{
    if (admin_is_unsecured_project(projectName, shell.GetScenarioName().c_str())) {
        // A project of an older release becomes public, its basis file kept under the name this
        // release reads.
        CString basis;
        // Copies the basis file name from the older slot to the one read now. When the information
        // file cannot be loaded the copy is skipped, but the project is still made public.
        if (_vl_ld_32(projectfiles::kProjectInfoFile)) {
            _vl_ld_10(projectfiles::kProjectInfoFile, projectfiles::kProjectInfoRecord,
                      projectfiles::kStandardBasisFileSlot, basis);
            _vl_ld_13(projectfiles::kProjectInfoFile, projectfiles::kProjectInfoRecord,
                      projectfiles::kStandardBasisSpecsFileSlot, basis.c_str());
            _vl_ld_34(projectfiles::kProjectInfoFile);
        }
        pwd_set_security(working.c_str(), projectName, security::kLevelPublic, "");
        admin_propagate_project_security(working.c_str());
    }
    if (admin_check_user_access(working.c_str(), projectfiles::kProjectInfoFile, nullptr, nullptr))
        return 1;
    // The project is marked open first, so that the refusal can go through the ordinary
    // CloseProject, without saving.
    shell.SetProjectOpen(1);
    shell.CloseProject(0);
    return 0;
}

// Returns 1 on success, -1 when the project files cannot be loaded and 0 when the project cannot
// be initialised or used. It relies on the working folder being the current folder.
int ZovShell::ProjectOps::LoadProject(ZovShell& shell)
{
    CWaitCursor wait;
    MappingOps::EnsureLastMappingRecords();
    shell.SetProjectOpen(1);
    // Stays 0 until the very end, so a load that stops early leaves the input marked as not read.
    shell.m_simulator->inputRead = 0;
    static constexpr const char* kWorkFiles[] = {projectfiles::kEngineWorkFile, projectfiles::kEngineWorkTempFile,
                                                 projectfiles::kEngineWorkFile2};
    // Leftover work files have to be looked for before they are deleted. One file found is enough
    // to set the flag to 0, and the deletion below removes the only trace.
    shell.m_openProject->workFilesClean = 1;
    for (const char* file : kWorkFiles)
        if (platform::FileExists(file))
            shell.m_openProject->workFilesClean = 0;
    for (const char* file : kWorkFiles)
        DeleteFile(file);
    DeleteFile(projectfiles::kResourcesLog);
    // A stored project's archive brings the marker along, empty as a new one would be.
    if (platform::FileSize(projectfiles::kUncleanCloseMarker) != 0u &&
        !platform::WriteFileAtomically(projectfiles::kUncleanCloseMarker, "")) {
        AfxMessageBox("Cannot initialize project backup capability", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    shell.ReadProjectFileTable();
    // Cleared before the files are loaded, so that an answer from the previous project cannot
    // spare this one its numbering.
    shell.m_openProject->numberedAtTreeLoad = false;
    if (ProjectOps::LoadProjectFiles(shell, 0) == -1)
        return -1;
    const CString project = shell.GetProjectName();
    CvlProject model(shell.GetUserInstance(), project.c_str(), shell.GetScenarioName().c_str());
    if (!model.IsValid() || !CvlZOVLib::ProjectAccessAllowed(shell.GetUserInstance(), project.c_str(), shell.GetScenarioName().c_str())) {
        CString text;
        text.Format("Cannot open project '%s'", project.c_str());
        return Fail(text);
    }
    // Templates skip both the numbering and the archive information.
    if (!CvlOpenMode::IsTemplateMode()) {
        // The load into the tree has read every item already; only when it could not vouch for
        // them all are they read again.
        if (!TreeOps::LoadFoundProjectNumbered(shell) &&
            !vlIsProjectNumbered(project.c_str(), shell.GetScenarioName().c_str()))
            vlRenumberProject(project.c_str(), shell.GetScenarioName().c_str(), 1, 1);
        CString user, computer;
        // The last two arguments are 1 only when the archive has no owner recorded, so an owner
        // already there is not replaced on each open.
        const int owned = CvlZOVLib::GetArchiveInfo("_OWNER_", user, computer);
        CvlZOVLib::ArchiveProjectInfo(shell.GetUserInstance(), project.c_str(), shell.GetScenarioName().c_str(), 1, owned ? 0 : 1,
                                      owned ? 0 : 1);
    }
    CvlZOVLib::UpdateProjectToCurVer(model);
    DeleteFile(projectfiles::kInsulationSpecsWorkFile);
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    // The record is read back into the shell after the numbering, the archive information and the
    // version update have run, so that the shell starts from what the file holds now. The loop
    // stops at the shorter list.
    if (lo_load_list2_all(projectfiles::kProjectInfoFile, projectfiles::kProjectInfoRecord, &names, &values)) {
        for (int i = 0; i < names->GetCount() && i < values->GetCount(); ++i)
            shell.SetProjectInfoValue(names->GetAt(i).c_str(), values->GetAt(i).c_str());
    }
    // The lists were handed over to this method, so it frees them. Both are still null when the
    // record could not be read, and deleting null does nothing.
    delete names;
    delete values;
    BasisOps::RebuildBasisTableMaps(shell);
    shell.UpdateInvestmentAnalysis(0, 1);
    ViewOps::OpenZOVDocument(shell, project.c_str());
    // Runs after the document is opened, because replacing a model adds and removes nodes in the
    // tree.
    if (!model.m_nUpdateVSModelsList.IsEmpty())
        ProjectOps::UpdateScreenModels(shell, model);
    ProjectOps::PrepareProcessFiles(shell);
    {
        // The block ends the aside before the project file is used again further down; without the
        // braces it would last until the method returns.
        const ProjectFileAside aside(shell.ProjectObjectFile());
        ProjectOps::LoadProcessUtilities(shell);
    }
    // What the load changed in the project file (numbering, version update) is on disk from
    // here on, not only at the next save.
    if (_vl_af3_2(shell.ProjectObjectFile()) == OBJF_OK)
        _vl_af3_4(shell.ProjectObjectFile());
    shell.m_simulator->inputRead = 1;
    return 1;
}

void ZovShell::ProjectOps::PrepareProcessFiles(ZovShell& shell)
{
    // A project without a process file needs none of this, neither the own process file nor the
    // units check.
    if (!ffile_exists((std::string(projectfiles::kProcessFile) + ".d01").c_str()))
        return;
    if (!ffile_exists((std::string(projectfiles::kOwnProcessFile) + ".d01").c_str())) {
        const int status = _vl_af3_11(projectfiles::kOwnProcessFile);
        if (status != OBJF_OK) {
            CString text;
            text.Format("Process file cannot be created(IP-101): %d", status);
            // A failure here is only reported; the load goes on without the file.
            AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        } else {
            ob_display_rect2(projectfiles::kOwnProcessFile);
            _vl_af3_4(projectfiles::kOwnProcessFile);
        }
    }
    const ProjectFileAside aside(shell.ProjectObjectFile());
    // A nonzero result means simulator units are undefined. The user is told where to define them,
    // and the project still opens.
    if (CvlZOVLib::CheckSimUnitsSpecs(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()))
        AfxMessageBox("Some of the Simulator Units have not been defined in the Units of measure file.\n"
                      "Use the Project Basis View to define the missing specifications",
                      MB_OK | MB_ICONEXCLAMATION);
}

// Replaces each listed screen component with one of the newer models under a new name, then
// deletes the old one. A component that cannot be found, has no parent area or gets no new name is
// passed over and stays as it was.
int ZovShell::ProjectOps::UpdateScreenModels(ZovShell& shell, CvlProject& project)
{
    CStrList& names = project.m_nUpdateVSModelsList;
    for (int i = 0; i < names.GetCount(); ++i) {
        CvlProjectObject old(names.GetAt(i).c_str(), kComponentClass, &project);
        if (!old.IsValid())
            continue;
        CString oldName = old.ObjectName();
        oldName.Trim();
        CString model = old.Model();
        model.Trim();
        // The old name starts with the model, so cutting off the model's length leaves the tag:
        // "EVS ONE DECK  S-101" loses 12 characters and is trimmed to "S-101".
        CString newName = oldName.Mid(model.GetLength());
        newName.Trim();
        // Only the three DECK models become rectangular; everything else on the list becomes
        // circular.
        const bool rectangular = model == "EVS ONE DECK" || model == "EVS TWO DECK" || model == "EVS THREE DECK";
        const char* newModel = rectangular ? "EVS RECTANGLE" : "EVS CIRCULAR";
        // One deck is the default, so only the two- and three-deck names are tested, the sifters
        // in both spellings.
        int decks = 1;
        if (model == "EVS TWO DECK" || model == "EVS SIFTER 2" || model == "EVS SIFTER-2")
            decks = 2;
        else if (model == "EVS THREE DECK" || model == "EVS SIFTER 3" || model == "EVS SIFTER-3")
            decks = 3;
        std::unique_ptr<CvlProjectObject> area(old.GetParentAreaObject());
        if (!area)
            continue;
        CString description;
        old.GetValue("CpItemDescription", description);
        // Component names are display keys: the new model's, then the tag.
        CString key;
        // The model is padded to 14 characters: "EVS RECTANGLE" with tag S-101 gives "EVS
        // RECTANGLE S-101", and the shorter "EVS CIRCULAR" is followed by two spaces.
        key.Format("%-14s%s", newModel, newName.c_str());
        CString unique;
        if (!CvlZOVLib::NamesGenerateNewCompName(project, kProjectSource, key.c_str(), unique))
            continue;
        CvlProjectObject replacement(unique.c_str(), old.ClassId(), area.get(), 1);
        if (!replacement.IsValid())
            continue;
        replacement.SetModel(newModel);
        replacement.CopyComponentInfo(old, &project);
        replacement.CopyComponentBulkInfo(old, &project);
        // Description and deck count are set after the two copies, so that these values are the
        // ones that stand.
        replacement.SetValue("CpItemDescription", description.c_str());
        replacement.SetValue("CpNumberDecks", std::to_string(decks).c_str());
        // The replacement is stored, and its area after it, before the old component is deleted. A
        // failure on the way therefore does not lose the equipment.
        replacement.Commit();
        area->Commit();
        shell.AddComponentNode(unique.c_str());
        // The tree id is looked up while the old component still exists. The node is queued for
        // removal only when the delete worked and a node was found.
        const DWORD_PTR oldId = shell.FindComponentId(old.ObjectName().c_str());
        if (old.Delete() && oldId)
            TreeOps::QueueDeleted(shell, oldId);
    }
    names.RemoveAll();
    // The queued deletions are applied to the tree together, after the last component.
    shell.FlushTreeChanges();
    return 1;
}

// Goes through the lock files of the working folder and removes the matching stored copies too.
// Does nothing when no project or scenario is named or there is no working folder.
void ZovShell::ProjectOps::DeleteStaleLockFiles(ZovShell& shell)
{
    const CString project = shell.GetProjectName().IsEmpty() ? CString() : shell.GetProjectName();
    if (project.IsEmpty() && shell.GetScenarioName().IsEmpty())
        return;
    const CString working = shell.ProjectFolder(0);
    const CString archive = shell.ProjectFolder(1);
    if (working.IsEmpty())
        return;
    for (const std::string& name : platform::ListFolder(working.str(), "*.lck", platform::ListKind::Files)) {
        const std::string path = platform::PathJoin(working.str(), name);
        // Only this user's locks of this machine whose holder is gone; another user's lock, or
        // a live session's, keeps the scenario from being opened twice.
        if (!IsOwnLock(path) || vlCacheIsSessionLive(path.c_str()))
            continue;
        DeleteFile(path.c_str());
        // The stored copy is checked for its owner separately, as another user may have locked the
        // archive under the same file name. Installed data is never touched.
        if (!archive.IsEmpty() && !projmodel::IsInstalledData(archive.str()))
            for (const std::string& stored : platform::ListFolder(archive.str(), name, platform::ListKind::Files))
                if (const std::string storedPath = platform::PathJoin(archive.str(), stored); IsOwnLock(storedPath))
                    DeleteFile(storedPath.c_str());
    }
}

// Opens a stored scenario by name (automation, start-up, command lines).
int ZovShell::OpenProjectByName(const char* projectName, const char* scenarioName, const char* location)
{
    if (!ProjectExists(projectName, scenarioName, location)) {
        ErrMsgDll_SetLastError(20482, "The project does not exist.");
        return 0;
    }
    // The default location through the model, which stores the sample projects there at first use.
    const CString root = location && *location ? CString(location) : CString(projmodel::ArchiveDir().c_str());
    // The location is set before the scenario test, which is given only the two names.
    CvlZOVLib::SetCurrentProjectLocation(root.c_str());
    if (!YqwDlg_TestScenario(projectName, scenarioName))
        return 0;
    if (IsProjectOpen()) {
        const int answer = ConfirmCloseProject();
        // A cancel leaves the open project as it is and records an error, so that an automation
        // caller can tell it from a missing project.
        if (answer == IDCANCEL) {
            ErrMsgDll_SetLastError(20483, "User canceled operation.");
            status_write_simple("Ready");
            return 0;
        }
        status_write_simple("closing project.  Please wait...");
        CloseProject(answer == IDYES ? 1 : 0);
    }
    // The scenario is tested again because closing the former project may have taken a while and
    // changed files since the first test.
    if (!YqwDlg_TestScenario(projectName, scenarioName))
        return 0;
    // The scenario name must be set before OpenProject, which receives only the project name.
    SetScenarioName(scenarioName);
    return OpenProject(projectName);
}
