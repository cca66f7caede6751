// Saving the open project: writing its object files in the working folder, storing the
// scenario in the archive location, the project state at close, the automatic backups and the
// timed-recovery export.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/installsettings.h"
#include "controller/openprojectstate.h"
#include "controller/simulatordata.h"

#include "controller/zovshell_lifecycle.h"

#include "exchange/enginedb.h"
#include "imports/base_object/genericobject.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/dialogs/zov_dlgs_version.h"
#include "imports/error_message/errmsg.h"
#include "imports/object_file/folder_listing.h"
#include "imports/object_file/object_file.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/durablenames.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

#include <string>
#include <vector>

using namespace lifecycle;

namespace {

// AutoBackup reads both of its switches, TimedBackup and AutoTaskBackup, under this one user
// settings key.
constexpr const char* kBackupSettingsKey = "Settings\\Backup";


// Nonzero only when the open project has an engine database and its server is not remote.
// SaveProject puts its work between EngineDb_Backup and EngineDb_Restore on this answer, so a
// project on a remote server goes through neither.
int EngineDbOnLocalServer(const ZovShell& shell)
{
    return EngineDb_Exists(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()) &&
           !shell.IsDatabaseServerRemote();
}

} // namespace

// Replaces the function StoreInCache calls for the open project; null brings vlCacheArchiveProject
// back. The ordinary save and save as both store through StoreInCache, so the change reaches both.
void ZovShell::ProjectOps::SetCacheArchiveFunction(ZovShell& shell, CacheArchiveFunction function)
{
    shell.m_openProject->cacheArchive = function;
}

// ArchiveScenario and SaveAsUnderNewNames both store through here. An ordinary save passes equal
// old and new names and a null location; save as passes both pairs of names and the chosen
// location. notPacked is the reverse of the packing result: packed 1 gives 0, packed 0 gives 1.
int ZovShell::ProjectOps::StoreInCache(ZovShell& shell, const char* oldProject, const char* newProject, const char* oldScenario,
                           const char* newScenario, const char* location, int notPacked)
{
    const CacheArchiveFunction store = shell.m_openProject->cacheArchive ? shell.m_openProject->cacheArchive : &vlCacheArchiveProject;
    return store(oldProject, newProject, oldScenario, newScenario, location, notPacked, shell.m_mainWindow);
}

// Goes on after a failure, so one call reports each file that fails in its own message box. With
// three files of which the first is not found, the second fails and the third is written, the user
// sees one message and the result is 0. An empty list, or one whose files are all missing, gives
// 1.
int ZovShell::WriteObjectFiles(const std::vector<std::string>& files)
{
    int written = 1;
    for (const std::string& file : files) {
        const int opened = _vl_af3_2(file.c_str());
        if (opened == OBJF_NOT_FOUND)
            continue;   // a file this project does not have yet
        // A bad status from _vl_af3_2 is kept as the error to report, and _vl_af3_4 runs only
        // after OBJF_OK.
        const int status = opened != OBJF_OK ? opened : _vl_af3_4(file.c_str());
        if (status != OBJF_OK) {
            AfxMessageBox(ObjectFileErrorText("IS11", status, file.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
            written = 0;
        }
    }
    return written;
}

// Writes the open project's files into the working folder and then makes the backup copy. The
// stored project is left to ArchiveScenario, which SaveProject calls only when this returns 1.
// Once CommitProjectFiles has run, both ways out pass through ReloadProjectFiles, so the committed
// flag does not stay set.
int ZovShell::ProjectOps::SaveProjectFiles(ZovShell& shell)
{
    if (!shell.IsProjectOpen()) {
        AfxMessageBox("There is no project to save.", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (!shell.m_simulator->inputRead) {
        AfxMessageBox("Project files have not been properly specified.", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    shell.StepHook();
    const std::string folder = shell.ProjectFolder(0).str();
    const auto in = [&folder](const char* name) { return platform::PathJoin(folder, name); };
    // The commit returns no result, so its outcome is read from l_obj_write_failure directly
    // afterwards, before any other file is written.
    ProjectOps::CommitProjectFiles(shell);
    // A working copy that cannot take the changes (a full disk) must not go on to the archive
    // step, which would store the old files and answer success.
    if (const std::string failure = l_obj_write_failure(); !failure.empty()) {
        CString text;
        text.Format("The project could not be saved: %s\nThe stored project is unchanged; your changes are kept and "
                    "the next save stores them once this is put right.",
                    failure.c_str());
        ProjectOps::ReportRefusal(text);
        ProjectOps::ReloadProjectFiles(shell);
        return 0;
    }
    // The slot is set before the project information file is written below. An empty version text
    // leaves the slot's earlier value alone.
    if (const CString version = lifecycle::VersionText(); !version.IsEmpty())
        shell.SetProjectInfoValue(projectfiles::kLastSavedInVersionSlot, version.c_str());
    int saved = 0;
    {
        // The files the project does not have are looked up by name in one reading of the
        // folder; what these writes add to it is noted as they go.
        const objfile::FolderListingScope listing;
        // A list or object file that cannot be written fails the save, so that the archive step
        // does not replace the stored copy with one that lacks it.
        saved = ProjectOps::SaveObjectFile(shell, in(projectfiles::kProjectInfoFile).c_str(), kProjectInfoKind);
        // From here on each write depends on the one before: after a failure the remaining files
        // are skipped and saved stays 0. A project without a simulator passes over the component
        // map file, which does not count as a failure.
        if (saved && shell.HasSimulator())
            saved = ProjectOps::SaveObjectFile(shell, in(shell.GetComponentMapFile().c_str()).c_str(), kMappedModelsKind);
        if (saved)
            MappingOps::SaveMappedAreas(shell, in(projectfiles::kMappingFile).c_str());
        if (saved)
            saved = shell.WriteObjectFiles({in(projectfiles::kProjectFile), in(projectfiles::kEngineCostFile),
                                      in(projectfiles::kEngineAreaFile), in(projectfiles::kOwnProjectFile),
                                      in(projectfiles::kOwnEngineCostFile)});
    }
    if (saved && !shell.BackupProjectArchive(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str())) {
        // The save itself stands; the user and the log learn that no backup copy was made.
        status_write_simple("The project was saved, but its backup copy could not be made.");
        shell.m_install->logFile.Write("The backup copy of the project archive could not be made", 0, "SaveProjectFiles");
    }
    ProjectOps::ReloadProjectFiles(shell);
    return saved;
}

// Writes the project's state in place without a commit, a backup copy or an archive step, so the
// stored project does not change. Unlike SaveProjectFiles it tries each write even after one has
// failed and joins the results at the end. Input that was never read returns 0 without a message.
int ZovShell::ProjectOps::SaveProjectState(ZovShell& shell, int unloading)
{
    if (!shell.IsProjectOpen()) {
        AfxMessageBox("There is no project to save.", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (!shell.m_simulator->inputRead)
        return 0;
    const std::string folder = shell.ProjectFolder(0).str();
    const auto in = [&folder](const char* name) { return platform::PathJoin(folder, name); };
    CWaitCursor wait;
    if (shell.ProjectInfo() && shell.ProjectInfo()->state) {
        ProjectOps::SaveFileInformation(shell, in(projectfiles::kProjectFile).c_str());
        // Before an unload the mapped items go with the trees; brought back they would only be
        // read to be dropped.
        TreeOps::RefreshMappedItems(shell, !unloading);
    }
    if (const CString version = lifecycle::VersionText(); !version.IsEmpty())
        shell.SetProjectInfoValue(projectfiles::kLastSavedInVersionSlot, version.c_str());
    int saved = ProjectOps::SaveObjectFile(shell, in(projectfiles::kProjectInfoFile).c_str(), kProjectInfoKind);
    // The call stands to the left of && so that the component map file is written even when the
    // project information file failed. With saved first, a 0 would skip the write.
    if (shell.HasSimulator())
        saved = ProjectOps::SaveObjectFile(shell, in(shell.GetComponentMapFile().c_str()).c_str(), kMappedModelsKind) && saved;
    MappingOps::SaveMappedAreas(shell, in(projectfiles::kMappingFile).c_str());
    // The same order again: the object files are written whatever the earlier results were, and 1
    // is returned only if all of them succeeded.
    return shell.WriteObjectFiles({in(projectfiles::kProjectFile), in(projectfiles::kProcessFlowDiagramFile)}) && saved;
}

// Sets the flag that allows the next ReloadProjectFiles to act. The flag is set whether or not the
// commit could write everything, because the reload is due in both cases. Without an open project
// nothing happens and the flag keeps its value.
void ZovShell::ProjectOps::CommitProjectFiles(ZovShell& shell)
{
    if (!shell.IsProjectOpen())
        return;
    ProjectOps::SaveProjectInformation(shell);
    shell.m_openProject->committed = 1;
}

void ZovShell::ProjectOps::SaveProjectInformation(ZovShell& shell)
{
    status_write_simple("Preparing to save project information.");
    shell.StepHook();
    status_write_simple("Saving the project information. Please wait...");
    l_obj_commit(1);
    status_write_simple("Saved the project file.");
}

// The counterpart of CommitProjectFiles. It acts only after a commit and clears the flag, so a
// second call in a row does nothing and each exit path of a save can call it freely.
void ZovShell::ProjectOps::ReloadProjectFiles(ZovShell& shell)
{
    if (!shell.IsCommitted())
        return;
    l_obj_reload();
    shell.m_openProject->committed = 0;
}

// Stores the working copy under archiveProject; a null or empty name returns 0 before anything is
// touched. The order is fixed: pack, flush to disk, store, and only then remove files from the
// archive folder, so a failed store returns before any removal.
int ZovShell::ProjectOps::ArchiveScenario(ZovShell& shell, const char* projectName, const char* archiveProject, const char* scenarioName)
{
    if (!projectName || !*projectName || !archiveProject || !*archiveProject || !scenarioName || !*scenarioName)
        return 0;
    _vl_ld_33(projectfiles::kProjectFile);
    int packed = 0;
    const CString projectsDir = CString(vlreg::InstallFolder("ProjectsDir"));
    // Packing needs both the compression setting and a ProjectsDir folder. If either is lacking,
    // packed stays 0 and the files are stored unpacked.
    if (ProjectOps::IsArchiveCompressionOn() && !projectsDir.IsEmpty())
        packed = shell.PackProjectArchives(projectsDir.c_str(), projectName, scenarioName, kPackBothArchives);
    // The store copies the working copy's files: what this save renamed into it is on disk first.
    platform::FolderFlushOnce::FlushAllNow();
    if (!ProjectOps::StoreInCache(shell, projectName, archiveProject, scenarioName, scenarioName, nullptr, packed ? 0 : 1))
        return 0;
    const CString archive = CvlZOVLib::GetProjectDir(archiveProject, scenarioName, 1);
    // Left out when nothing was packed, so that files stored unpacked remain in the archive
    // folder.
    if (packed)
        ProjectOps::DeleteArchivedFiles(archive.c_str(), scenarioName);
    // A template's stored folder keeps no data archive. For a scenario named BaseCase, the file
    // BaseCase with the data archive extension is deleted.
    if (CvlOpenMode::IsTemplateMode())
        DeleteFile(platform::PathJoin(archive.str(), std::string(scenarioName) + "." +
                                                         projectfiles::kDataArchiveExtension).c_str());
    return 1;
}

// The full save: working copy first, stored copy second. DoSaveProjectAs and AutomationSaveAs also
// come here when the names and location chosen are those of the open project. There is no early
// return after CloseObjectFilesForArchive, because the database restore and
// ReloadUnitsAfterArchive at the end are needed after a failed save too.
int ZovShell::SaveProject()
{
    CWaitCursor wait;
    ProjectOps::CloseObjectFilesForArchive(*this);
    CvlZOVLib::ToProjectDir(GetProjectName().c_str(), GetScenarioName().c_str(), 0, 0);
    // The object files and archives this save writes into the working folder flush it once.
    platform::FolderFlushOnce workingFolderFlush(ProjectFolder(0).str());
    // Asked once and kept, so that EngineDb_Backup here and EngineDb_Restore below run as a pair,
    // whatever the save does in between.
    const int database = EngineDbOnLocalServer(*this);
    if (database)
        EngineDb_Backup();
    const CString project = GetProjectName();
    int result = ProjectOps::SaveProjectFiles(*this);
    if (result) {
        // Runs before ArchiveScenario so that a document copied into the working folder is there
        // when the store is made. The result is not used: 0 also means that no document is set or
        // that the user said no, and neither should fail the save.
        ProjectOps::SaveEstimatePlan(*this);
        result = ProjectOps::ArchiveScenario(*this, project.c_str(), project.c_str(), GetScenarioName().c_str());
        if (!result) {
            // Another instance holds the archive folder's lock when it opened the scenario after
            // this one lost its lock (taken by another computer, or removed and taken again).
            char holder[kYqwText256Size] = {};
            const bool locked =
                YqwDlg_IsScenarioLocked(nullptr, project.c_str(), GetScenarioName().c_str(), holder, sizeof holder) != 0;
            const CString why = locked ? CString(holder)
                                       : CString("The folder or some of its files are read-only or cannot be written.");
            CString text;
            text.Format("The project could not be saved in its archive folder\n%s\n%s The stored project is "
                        "unchanged; your changes are kept in the working copy\n%s\nUse Save As to store them in "
                        "another location.",
                        ProjectFolder(1).c_str(), why.c_str(), ProjectFolder(0).c_str());
            ProjectOps::ReportRefusal(text);
        }
    }
    // An automation client learns that the disk is full, not that the project is locked.
    if (!result && ErrMsgDll_GetUserMode() == 1 && LastWriteFoundTheDiskFull())
        ErrMsgDll_SetLastError(kNoDiskSpaceError,
                               (std::string(kNoDiskSpaceText) + " " + l_obj_write_failure()).c_str());
    if (database)
        EngineDb_Restore();
    ProjectOps::ReloadUnitsAfterArchive(*this);
    // The change mark moves only when the archive step has succeeded as well. AutoBackup, which
    // does not store the project, leaves it alone.
    if (result)
        m_openProject->changeMark.Saved(ProjectFolder(0).str(), [this] { return HeldProjectText(ProjectInfo(), m_simulator->mapping); });
    return result;
}

// Records the document named in the user's settings as the project's Estimate Plan Document. If
// none is recorded yet, the name is taken only when the file is already in the working folder; the
// same name is simply written again; a different one is put to the user. Returns 0 when nothing
// was recorded.
int ZovShell::ProjectOps::SaveEstimatePlan(ZovShell& shell)
{
    char setting[512] = {};
    if (!VlRegGetUserInfo("Settings\\Miscellaneous\\Tabs", "EstimatePlanDocument", setting, sizeof setting))
        return 0;
    const std::string source = platform::NativePath(setting);
    // Takes what follows the last slash: plans/estimate.xls gives estimate.xls. Without a slash
    // find_last_of returns npos, and npos + 1 wraps to 0, so the whole text is the name.
    const std::string name = source.substr(source.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    // The name needs text on both sides of its last dot: plan.xls passes, while plan, .xls and
    // plan. are refused.
    if (name.empty() || dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return 0;
    CvlProject project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const std::string folder = shell.ProjectFolder(0).str();
    const std::string target = platform::PathJoin(folder, name);
    const std::string projinfo = platform::PathJoin(folder, projectfiles::kProjectInfoFile);
    CvlGenericObject plan(0, projinfo.c_str(), "EstimatePlanDocument", 1);
    CString stored;
    const bool hasStored = plan.GetValue("DEFAULT", stored) && !stored.IsEmpty();
    bool store = true;
    if (hasStored && stored != name.c_str()) {
        CString question;
        question.Format("An Estimate Plan Document \"%s\" already exists in the project.\n\nDo you want to save "
                        "\"%s\" as specified in Preferences as a new Estimate Plan Document",
                        stored.c_str(), name.c_str());
        store = MessageBox(shell.m_mainWindow, question.c_str(), "Tarvo Velmar Products", MB_YESNO | MB_ICONQUESTION) == IDYES;
        // A file of that name already in the working folder is not overwritten; answering Yes then
        // changes only the recorded name.
        if (store && !platform::FileExists(target))
            CopyFile(source.c_str(), target.c_str(), TRUE);
    } else if (!hasStored) {
        store = platform::FileExists(target);
    }
    if (!store)
        return 0;
    plan.SetValue("DEFAULT", name.c_str());
    return plan.Commit();
}

// mode 0 timed backup, 1 before a task; 1 when nothing was to be saved.
int ZovShell::AutoBackup(int mode)
{
    // A mode other than 0 or 1 gives a null setting, which ends below as nothing to save, just
    // like a switch that is absent or 0.
    const char* setting = mode == 0 ? "TimedBackup" : mode == 1 ? "AutoTaskBackup" : nullptr;
    DWORD on = 0;
    if (!setting || !VlRegGetUserInfoDW(kBackupSettingsKey, setting, &on) || on == 0)
        return 1;
    CWaitCursor wait;
    // Follows SaveProject as far as SaveProjectFiles and stops before ArchiveScenario, so an
    // automatic backup renews the working copy and its backup archive but not the stored project.
    ProjectOps::CloseObjectFilesForArchive(*this);
    int saved = 0;
    {
        // The inner block ends this object's life before the units are reloaded.
        platform::FolderFlushOnce workingFolderFlush(ProjectFolder(0).str());
        saved = ProjectOps::SaveProjectFiles(*this);
    }
    ProjectOps::ReloadUnitsAfterArchive(*this);
    return saved;
}

// Exports the open project into the working folder under the name that RecoverySaveAs looks for
// first, so each run renews what a later recovery can start from. Without a project name or a
// valid project it does nothing.
void ZovShell::OnTimedRecovery()
{
    if (GetProjectName().IsEmpty())
        return;
    CvlProject project(GetUserInstance(), GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return;
    const std::string path = platform::PathJoin(ProjectFolder(0).str(), projectfiles::kRecoverySpecsFile);
    project.ExportToDI2000(path.c_str(), 1);
    project.CreateUserData();
}
