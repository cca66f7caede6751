// Save as: carrying the open project to another location, project or scenario name (also as a
// template, and for automation clients), and the recovery save that stores the working copy a
// run left behind.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/viewops.h"
#include "controller/openprojectstate.h"
#include "controller/simulatordata.h"

#include "controller/zovshell_lifecycle.h"

#include "controller/mainwindow.h"
#include "exchange/enginedb.h"
#include "imports/app_utility/app_utils.h"
#include "imports/error_message/errmsg.h"
#include "imports/object_file/object_file.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/transfer.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_security/pwdsec.h"
#include "imports/project_security/securityrecord.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/wnd.h"
#include "project/projectfiles.h"
#include "project/projectsecurity.h"

#include <filesystem>
#include <map>
#include <string>

using namespace lifecycle;

namespace {

// Files that belong to one session's working copy and never move to another.
constexpr const char* kSessionFiles = "PROJECT.LCK,_$vlcache.inf,*.lck";



// Every file below the folder, relative path to size; session files left out.
std::map<std::string, std::uint64_t> TreeListing(const std::string& folder)
{
    std::map<std::string, std::uint64_t> files;
    std::error_code error;
    // The error_code forms keep the walk from throwing: a folder that cannot be opened gives an
    // empty map.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        // Paths are made relative and written with forward slashes so that listings of two
        // different roots can be compared: sub\a.dat below either folder gets the key sub/a.dat.
        const std::string relative = std::filesystem::relative(it->path(), folder, error).generic_string();
        // Only the file name is matched, so session files are left out in subfolders as well as at
        // the top.
        if (!platform::MatchesAnyPattern(it->path().filename().string(), kSessionFiles))
            files[relative] = it->file_size(error);
    }
    return files;
}

} // namespace

// Copies one working folder to another and checks the outcome by relative path and size, not by
// content. Files that were in the target before do not disturb the check. A failed copy is not
// cleaned up here; SaveAsUnderNewNames deletes the new folder.
int ZovShell::ProjectOps::CopyWorkingFolderTree(const std::string& from, const std::string& to)
{
    // Cuts the path to its last part, so sub/x.lck is tested as x.lck and a top-level name is
    // tested whole. The patterns must be the ones TreeListing uses: a file skipped here but listed
    // there would look like one that did not arrive.
    const auto accept = [](const std::string& relative) {
        return !platform::MatchesAnyPattern(relative.substr(relative.find_last_of('/') + 1), kSessionFiles);
    };
    if (!platform::MakeFolders(to) || !platform::CopyTree(from, to, true, accept))
        return 0;
    // The copy counts only when every file arrived whole.
    const auto source = TreeListing(from);
    const auto copied = TreeListing(to);
    // A file of 10 bytes that is missing from the copy, or has only 4 bytes there, makes the
    // result 0.
    for (const auto& [path, size] : source) {
        const auto found = copied.find(path);
        if (found == copied.end() || found->second != size)
            return 0;
    }
    return 1;
}

// Save as from the user interface, also for templates. The refusals come before
// CloseObjectFilesForArchive and may return directly; after that call each path has to reach
// ReloadUnitsAfterArchive at the end, including a cancelled dialog.
int ZovShell::SaveProjectAs()
{
    CWaitCursor wait;
    if (!IsReporterClosed()) {
        MessageBox(m_mainWindow, "Please close Reporter before saving the project", "Tarvo Velmar Products",
                   MB_OK | MB_ICONERROR);
        return 0;
    }
    // Comes before the working copy is stored or copied, so that a newly recorded plan goes along
    // to the new location.
    ProjectOps::SaveEstimatePlan(*this);
    const int templateMode = CvlOpenMode::IsTemplateMode();
    if (templateMode) {
        CvlProject project(GetUserInstance(), GetProjectName().c_str(), GetScenarioName().c_str());
        CStrList areas;
        CStrList components;
        project.GetAreas(areas);
        project.GetEquipment(components);
        // One area is allowed: no components and one area passes, while a single component or a
        // second area refuses the template.
        if (!components.IsEmpty() || areas.GetCount() > 1) {
            AfxMessageBox("Current project contains components and/or areas and cannot be saved as a template.",
                          MB_OK | MB_ICONEXCLAMATION);
            // A refusal also leaves template mode, so that the next save is treated as one of an
            // ordinary project.
            CvlOpenMode::SetTemplateMode(0);
            return 0;
        }
        if (platform::FileExists(platform::PathJoin(ProjectFolder(0).str(), "UCE.DAT"))) {
            AfxMessageBox("Current project contains a Unit Rate Input File and cannot be saved as a template. Please "
                          "remove the Unit Rate Input File via the Detailed Estimation dialog.",
                          MB_OK | MB_ICONEXCLAMATION);
            CvlOpenMode::SetTemplateMode(0);
            return 0;
        }
        // A template is open to everyone: public level, no password, in every project file.
        const CString folder = ProjectFolder(0);
        pwd_set_security(folder.c_str(), GetProjectName().c_str(), security::kLevelPublic, "");
        admin_propagate_project_security(folder.c_str());
    }
    ProjectOps::CloseObjectFilesForArchive(*this);
    // The three buffers start empty, which tells DoSaveProjectAs to check the open project and
    // fill in its current names before it shows the dialog. On return they hold the names and
    // location chosen.
    char location[kYqwPathSize] = {};
    char project[kYqwPathSize] = {};
    char scenario[kYqwPathSize] = {};
    // Both names are copied now because a successful save as changes the shell's own; the
    // comparison after the save needs the old ones.
    const CString oldProject = GetProjectName();
    const CString oldScenario = GetScenarioName();
    int database = 0;
    int result = 0;
    if (templateMode) {
        result = ProjectOps::DoSaveProjectAs(*this, kYqwSaveAsTemplate, location, project, scenario);
        // A cancelled or failed template save goes back to the mode that was in force before, not
        // simply to ordinary mode.
        if (!result)
            CvlOpenMode::SetTemplateMode(CvlOpenMode::IsPrevModeTemplate());
    } else {
        database = EngineDb_Exists(oldProject.c_str(), oldScenario.c_str());
        // A project that has its database info file but no database gets one created and attached
        // before it is saved.
        if (!database && ProjectOps::HasDbInfoFile(*this))
            EngineDb_CreateAndAttach(oldProject.c_str(), oldScenario.c_str());
        result = ProjectOps::DoSaveProjectAs(*this, kYqwSaveAs, location, project, scenario);
    }
    if (result)
        ProjectOps::RebuildProjectPalettes(*this, 0);
    // A saved template stays open with the components palette and the tree tabs disabled, in
    // keeping with the rule above that a template holds no components.
    if (result && templateMode) {
        if (CWnd* components = GetComponentsPalette())
            components->EnableWindow(FALSE);
        ViewOps::EnableTreeTabs(*this, FALSE);
        ProjectOps::RebuildProjectPalettes(*this, 1);
    }
    // Runs whatever the result. The names are read from the shell again: the new ones after a
    // successful save as, the old ones after a failure or a cancelled dialog.
    EngineDb_ReInit(GetProjectName().c_str(), GetScenarioName().c_str());
    // Needed only when a database existed beforehand, its server is not remote and at least one
    // name differs. A save back to the open project's own path went through SaveProject, which
    // does its own restore.
    if (database && !IsDatabaseServerRemote() && (oldProject != project || oldScenario != scenario))
        EngineDb_Restore();
    ProjectOps::ReloadUnitsAfterArchive(*this);
    return result;
}

// The common entry for the interactive, template and recovery saves. The three buffers carry
// values both ways and must hold kYqwPathSize characters each. The recovery branches off first
// because it works on a cached project and needs none to be open.
int ZovShell::ProjectOps::DoSaveProjectAs(ZovShell& shell, int dialogType, char* location, char* projectName, char* scenarioName)
{
    if (dialogType == kYqwRecoverySaveAs)
        return ProjectOps::RecoverySaveAs(shell, location, projectName, scenarioName);
    // Applies only when all three are empty. A caller that fills in even one of them goes straight
    // to the dialog with its own values.
    if (!*location && !*projectName && !*scenarioName) {
        if (!shell.IsProjectOpen()) {
            AfxMessageBox("There is no project to save.", MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        if (!shell.m_simulator->inputRead) {
            AfxMessageBox("Project files have not been properly specified.", MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        CopyToBuffer(shell.GetProjectName(), projectName, kYqwPathSize);
        CopyToBuffer(shell.GetScenarioName(), scenarioName, kYqwPathSize);
    }
    if (!YqwDlg_RunProjectDialog(dialogType, location, projectName, nullptr, scenarioName, nullptr, nullptr, nullptr,
                                 nullptr, nullptr))
        return 0;
    // Choosing the open project's own names and location is an ordinary save, with its database
    // backup, lock message and change mark.
    if (shell.IsOpenProjectPath(projectName, scenarioName, location))
        return shell.SaveProject();
    return ProjectOps::SaveAsUnderNewNames(shell, location, projectName, scenarioName);
}

// Save as without the dialog; its own refusals are reported through ErrMsgDll_SetLastError and not
// in a message box. The open project's own path is tested first, so overwrite plays no part when
// the client saves a project onto itself.
int ZovShell::AutomationSaveAs(const char* location, const char* projectName, const char* scenarioName, int overwrite)
{
    if (IsOpenProjectPath(projectName, scenarioName, location))
        return SaveProject();
    if (!IsProjectOpen()) {
        ErrMsgDll_SetLastError(20486, "No project is currently open.");
        return 0;
    }
    // With overwrite 0 an existing project at the target ends the call with error 20484; with any
    // other value the save goes on.
    if (!overwrite && ProjectExists(projectName, scenarioName, location)) {
        ErrMsgDll_SetLastError(20484, "Can not replace existing project.");
        return 0;
    }
    // The stored copy is made from the files on disk: the object files are written back and
    // the units let go while it is made, as for every save.
    ProjectOps::CloseObjectFilesForArchive(*this);
    const int saved = ProjectOps::SaveAsUnderNewNames(*this, location, projectName, scenarioName);
    ProjectOps::ReloadUnitsAfterArchive(*this);
    return saved;
}

// Writes the object files in the old folder, stores them under the new names, copies the working
// folder if it differs, and only then switches the shell to the new names. Until stored is known,
// just the project location, the file name slot and the unclean-close marker have changed, and the
// failure branch puts these back. Callers close the object files beforehand and reload the units
// afterwards.
int ZovShell::ProjectOps::SaveAsUnderNewNames(ZovShell& shell, const char* location, const char* projectName, const char* scenarioName)
{
    if (!shell.IsProjectOpen())
        return 0;
    if (!location || !*location || !platform::FolderExists(location))
        return 0;
    const CString oldProject = shell.GetProjectName();
    const CString oldScenario = shell.GetScenarioName();
    CString oldLocation;
    // The old location and both folders are read before SetCurrentProjectLocation below changes
    // the location; the failure branch needs the old value.
    CvlZOVLib::GetCurrentProjectLocation(oldLocation);
    const std::string oldFolder = CvlZOVLib::GetProjectDir(oldProject.c_str(), oldScenario.c_str(), 0).str();
    const std::string newFolder = CvlZOVLib::GetProjectDir(projectName, scenarioName, 0).str();
    if (newFolder.empty())
        return 0;
    platform::SetCurrentFolder(oldFolder);
    CvlZOVLib::SetCurrentProjectLocation(location);

    ProjectOps::CommitProjectFiles(shell);
    // The new name goes in before the project information file is written, so that the stored copy
    // carries it. If the store fails, the old name is set and written again.
    shell.SetProjectInfoValue(projectfiles::kProjectFileNameSlot, projectName);
    const auto in = [&oldFolder](const char* name) { return platform::PathJoin(oldFolder, name); };
    ProjectOps::SaveObjectFile(shell, in(projectfiles::kProjectInfoFile).c_str(), kProjectInfoKind);
    ProjectOps::SaveObjectFile(shell, in(projectfiles::kProjectFile).c_str(), kMappedModelsKind);
    if (shell.HasSimulator())
        ProjectOps::SaveObjectFile(shell, in(shell.GetComponentMapFile().c_str()).c_str(), kMappedModelsKind);
    MappingOps::SaveMappedAreas(shell, in(projectfiles::kMappingFile).c_str());
    shell.WriteObjectFiles({in(projectfiles::kProjectFile), in(projectfiles::kProjectInfoFile)});
    // The backup is taken after the project file has been written, so it holds the state being
    // saved.
    ffile_obj_file_copy(in(projectfiles::kProjectFile).c_str(), in(projectfiles::kProjectBackupFile).c_str());
    // Removed before packing and copying so that neither takes it along. It is written again in
    // whichever folder the project stays open in: the new one on success, the old one on failure.
    DeleteFile(in(projectfiles::kUncleanCloseMarker).c_str());

    const CString projectsDir = CString(vlreg::InstallFolder("ProjectsDir"));
    int packed = 0;
    if (ProjectOps::IsArchiveCompressionOn() && !projectsDir.IsEmpty())
        packed = shell.PackProjectArchives(projectsDir.c_str(), oldProject.c_str(), oldScenario.c_str(), kPackBothArchives);
    // Windows ignores case in file names, so folders that differ only in case, such as Plant and
    // PLANT, are one folder and moved is false. The deletions below depend on this: without the
    // lower-casing, a failure would delete the open project's own working folder.
    const bool moved = LowerCase(oldFolder) != LowerCase(newFolder);
    int stored = ProjectOps::StoreInCache(shell, oldProject.c_str(), projectName, oldScenario.c_str(), scenarioName, location, packed ? 0 : 1);
    // The copy is made only after the store has succeeded, and its result replaces stored, so an
    // incomplete copy leads to the same undoing as a failed store.
    if (stored && moved)
        stored = ProjectOps::CopyWorkingFolderTree(oldFolder, newFolder);
    if (!stored) {
        // Nothing of the open project changes: its names, folder, cache entry and location stay.
        if (moved)
            platform::DeleteTree(newFolder);
        CvlZOVLib::SetCurrentProjectLocation(oldLocation.c_str());
        shell.SetProjectInfoValue(projectfiles::kProjectFileNameSlot, oldProject.c_str());
        ProjectOps::SaveObjectFile(shell, in(projectfiles::kProjectInfoFile).c_str(), kProjectInfoKind);
        // The project stays open in the old folder, so the marker removed above has to be there
        // again.
        platform::WriteFileAtomically(in(projectfiles::kUncleanCloseMarker), "");
        ProjectOps::ReloadProjectFiles(shell);
        // An automation client gets no message box and learns of the failure from the last error
        // set below.
        if (ErrMsgDll_GetUserMode() != 1)
            AfxMessageBox("The project could not be saved under the new name. It stays open under its old name.",
                          MB_OK | MB_ICONEXCLAMATION);
        ErrMsgDll_SetLastError(20484, "Can not replace existing project.");
        return 0;
    }
    if (CvlOpenMode::IsTemplateMode())
        DeleteFile(platform::PathJoin(CvlZOVLib::GetProjectDir(projectName, scenarioName, 1).str(),
                                      std::string(scenarioName) + "." + projectfiles::kDataArchiveExtension).c_str());
    EngineDb_Rename(projectName, scenarioName);
    // The process leaves the old folder here, before vlCacheDeleteProject is called for it:
    // Windows does not remove a folder that is a process's current one.
    platform::SetCurrentFolder(newFolder);
    shell.SetProjectName(projectName);
    shell.m_openProject->projectFiles.projectObjectFile = projectfiles::kProjectFile;
    shell.m_openProject->projectFiles.processObjectFile = projectfiles::kProcessFile;
    ProjectOps::ReloadProjectFiles(shell);
    shell.SetScenarioName(scenarioName);
    platform::WriteFileAtomically(platform::PathJoin(newFolder, projectfiles::kUncleanCloseMarker), "");
    ViewOps::RetitleProject(shell, projectName, oldProject.c_str(), oldScenario.c_str(), scenarioName,
                   platform::PathJoin(newFolder, std::string(projectName) + ".YQW").c_str());
    // The old cache entry goes only after the shell's names, current folder and marker belong to
    // the new project. When the folder is the same, the entry is the one in use and must stay.
    if (moved)
        vlCacheDeleteProject(oldProject.c_str(), oldScenario.c_str());
    CvlZOVLib::SetCurrentProjectScenario(projectName, scenarioName);
    shell.SaveAsHook();
    return 1;
}

// Takes the recovery path, dialog included. Null names become empty ones, and since
// SaveAsForRecovery changes only the local copies, names chosen on the way do not reach the
// caller.
int ZovShell::ProjectOps::SaveAsForAutomation(ZovShell& shell, const char* location, const char* projectName, const char* scenarioName)
{
    CString project = projectName ? projectName : "";
    CString scenario = scenarioName ? scenarioName : "";
    return shell.SaveAsForRecovery(location, project, scenario);
}

// The recovery's save of a cached project into location; on 1 the names are the saved ones.
int ZovShell::SaveAsForRecovery(const char* location, CString& projectName, CString& scenarioName)
{
    // DoSaveProjectAs writes into its arguments, so it works on these buffers. The caller's
    // strings are changed only after success; a failure or a cancelled dialog leaves them as they
    // were.
    char locationBuffer[kYqwPathSize] = {};
    char projectBuffer[kYqwPathSize] = {};
    char scenarioBuffer[kYqwPathSize] = {};
    CopyToBuffer(location ? location : "", locationBuffer, sizeof locationBuffer);
    CopyToBuffer(projectName, projectBuffer, sizeof projectBuffer);
    CopyToBuffer(scenarioName, scenarioBuffer, sizeof scenarioBuffer);
    if (!ProjectOps::DoSaveProjectAs(*this, kYqwRecoverySaveAs, locationBuffer, projectBuffer, scenarioBuffer))
        return 0;
    projectName = projectBuffer;
    scenarioName = scenarioBuffer;
    return 1;
}

// Rebuilds a project from the specification export left in its cache folder: a template's base
// case is laid down, the cache's files are added, the export is imported, and the packed archives
// are copied to the chosen location. If that last copy fails the dialog returns for another
// location; success, a cancelled dialog or a failed import ends the loop.
int ZovShell::ProjectOps::RecoverySaveAs(ZovShell& shell, char* location, char* projectName, char* scenarioName)
{
    const CString projectsDir = CString(vlreg::InstallFolder("ProjectsDir"));
    // Built from the names passed in, before the dialog can change them, so later rounds still
    // read the same cache folder whatever new names the user picks.
    const std::string cache = platform::PathJoin(projectsDir.str(), projectName, scenarioName);
    std::string specs = platform::PathJoin(cache, projectfiles::kRecoverySpecsFile);
    // The timed export's name is tried first and the fallback name only if that file is missing.
    // The user is told that recovery is impossible when neither exists.
    if (!platform::FileExists(specs))
        specs = platform::PathJoin(cache, projectfiles::kRecoverySpecsFallback);
    if (!platform::FileExists(specs)) {
        MessageBox(shell.m_mainWindow,
                   "A Specs File is not available in the cache and the project cannot be recovered.\nCheck the recovery "
                   "option in Tools/Preferences and ensure the Recovery option is checked.\nIf checked, set a lower "
                   "time interval for recovery.",
                   "ERROR", MB_OK | MB_ICONERROR);
        return 0;
    }
    platform::SetCurrentFolder(cache);
    // Access is checked against the cached project before the dialog opens, so a user who is
    // refused gets no chance to store it elsewhere.
    if (!admin_check_user_access(cache.c_str(), projectfiles::kProjectInfoFile, projectName, scenarioName))
        return 0;
    for (;;) {
        if (!YqwDlg_RunProjectDialog(kYqwRecoverySaveAs, location, projectName, nullptr, scenarioName, nullptr,
                                     nullptr, nullptr, nullptr, nullptr))
            return 0;
        CString units;
        find_units_type_di2000(specs.c_str(), units);
        // Only the exact text METRIC selects the US_Metric template; any other value, an empty one
        // included, selects US_IP.
        const std::string templateFolder = platform::PathJoin(vlreg::InstallFolder("TemplateProjectsDir"),
                                                              units == "METRIC" ? "US_Metric" : "US_IP", "BaseCase");
        const std::string target = platform::PathJoin(location, projectName, scenarioName);
        const std::string work = CvlZOVLib::GetProjectDir(projectName, scenarioName, 0).str();
        // The template comes first so that the cache's own files, copied next, are laid over it.
        CvlFileLib::CopyTree(templateFolder.c_str(), work.c_str());
        CvlFileLib::CopyTreeEx(cache.c_str(), work.c_str(), "*.xml,*.dat", "*.vzp,*.d0?,*.tjq,*.vl?,*.xls", 1, 0, 0);
        // Copied by a call of its own, with FALSE as the last argument, so that the cached
        // project's information replaces any file of that name already in the work folder.
        CopyFile(platform::PathJoin(cache, "projinfo.tjq").c_str(), platform::PathJoin(work, "projinfo.tjq").c_str(), FALSE);
        if (platform::FileExists(platform::PathJoin(cache, "SP3DIConfig.xlsx")))
            CopyFile(platform::PathJoin(cache, "SP3DIConfig.xlsx").c_str(),
                     platform::PathJoin(work, "SP3DIConfig.xlsx").c_str(), FALSE);
        // Recovering under the cache's own names works in the cache folder: the export is read
        // where it lies, under whichever of its names it has.
        const std::string recovered = work == cache ? specs : platform::PathJoin(work, projectfiles::kRecoverySpecsFile);
        // With TRUE as its last argument CopyFile fails if the target exists. For this reason the
        // failure branches below delete the copied export.
        if (specs != recovered && !CopyFile(specs.c_str(), recovered.c_str(), TRUE))
            return 0;
        CvlZOVLib::SetCurrentProjectLocation(location);
        CvlZOVLib::SetCurrentProjectScenario(projectName, scenarioName);
        CvlZOVLib::UpdateProjectToCurVer(projectName);
        // Without the export's contents there is nothing to store: the cache, and the export in
        // it, stay for another attempt.
        if (!vlImportExternalFile(projectName, scenarioName, 1, recovered.c_str())) {
            // Only a copy is deleted. When work is the cache folder, recovered and specs are one
            // file, the sole export there is.
            if (recovered != specs)
                DeleteFile(recovered.c_str());
            MessageBox(shell.m_mainWindow,
                       ("The project could not be recovered from its specification export. The export is kept in\n" +
                        cache).c_str(),
                       "ERROR", MB_OK | MB_ICONERROR);
            return 0;
        }
        ProjectOps::RecordProjectDataFiles(shell, work.c_str(), projectName, scenarioName);
        shell.PackProjectArchives(projectsDir.c_str(), projectName, scenarioName, kPackBothArchives);
        bool copied = projmodel::IsStoredFolderWritable(target) && platform::MakeFolders(target);
        // A target that is not writable or cannot be created counts as access denied, which
        // selects the first of the two messages below.
        DWORD error = copied ? 0 : ERROR_ACCESS_DENIED;
        for (const char* extension : {projectfiles::kProjectArchiveExtension, projectfiles::kDataArchiveExtension}) {
            const std::string name = std::string(scenarioName) + "." + extension;
            // After the first failed copy the other archive is skipped, so error keeps the code of
            // the failure that happened. GetLastError has to be read before another system call
            // can change it.
            if (copied && !CopyFile(platform::PathJoin(work, name).c_str(), platform::PathJoin(target, name).c_str(), FALSE)) {
                copied = false;
                error = GetLastError();
            }
        }
        // The cache entry is dropped only now that both archives are in the target folder; until
        // then it is what a further attempt works from.
        if (copied) {
            shell.SetScenarioName(scenarioName);
            vlCacheDeleteProject(projectName, scenarioName);
            return 1;
        }
        // The next attempt copies the export again.
        if (recovered != specs)
            DeleteFile(recovered.c_str());
        // Neither message ends the loop: the dialog comes up again with the values last chosen,
        // and the user can pick another location or cancel.
        if (error == static_cast<DWORD>(ERROR_ACCESS_DENIED))
            MessageBox(shell.m_mainWindow,
                       "The project cannot be saved in the archive location \nbecause some files are read-only or cannot "
                       "be accessed.  \nPlease save the project under a different location.",
                       "Error", MB_OK | MB_ICONERROR);
        else
            MessageBox(shell.m_mainWindow, "The project cannot be saved in the archive location.  \nPlease save the project "
                                     "under a different location.",
                       "Error", MB_OK | MB_ICONERROR);
    }
}
