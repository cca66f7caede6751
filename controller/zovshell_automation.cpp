// The controller operations an automation client reaches: creating and deleting a stored
// scenario by names the client gives, and the evaluation without dialogs (the mapping of named
// simulator blocks is in zovshell_mappingrun.cpp). Names from a client never reach the file
// system unchecked: a project or scenario must be one plain folder name, and only a stored
// scenario is ever deleted.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/projectfileinfo.h"

#include "imports/app_utility/app_utils.h"
#include "imports/error_message/errmsg.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/waitcursor.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

#include <filesystem>

namespace {

void Record(int code, const char* text)
{
    ErrMsgDll_SetLastError(code, text);
}

CString Folder(const char* name)
{
    char folder[512] = {};
    VlRegGetInstallDir(name, folder, sizeof folder);
    return CString(folder);
}

// One folder name: not empty, no separator, not "." or "..", no control character.
bool IsPlainName(const char* name)
{
    if (!name || !*name)
        return false;
    const std::string text(name);
    if (text == "." || text == "..")
        return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return false;
    return true;
}

bool IsLink(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_symlink(platform::NativePath(path), error);
}

// A scenario folder the program stored: it holds the scenario's archive, or the object file
// "proj" when it is stored unpacked.
bool IsStoredScenario(const std::string& folder, const char* scenario)
{
    if (!platform::FolderExists(folder))
        return false;
    for (const char* extension : {projectfiles::kProjectArchiveExtension, projectfiles::kTemplateArchiveExtension})
        if (!platform::ListFolder(folder, std::string("*.") + extension).empty())
            return true;
    (void)scenario;
    return !platform::ListFolder(folder, "proj.tjq").empty() || !platform::ListFolder(folder, "PROJ.tjq").empty();
}

// Whether archive/project/scenario may be replaced or deleted: not a link anywhere below the
// archive, and a stored scenario.
bool IsDeletableScenario(const std::string& archive, const char* project, const char* scenario)
{
    const std::string projectFolder = platform::PathJoin(archive, project);
    const std::string target = platform::PathJoin(projectFolder, scenario);
    return !IsLink(projectFolder) && !IsLink(target) && IsStoredScenario(target, scenario);
}

} // namespace

int ZovShell::CreateProjectForAutomation(const char* project, const char* scenario, const char* archive, int units,
                                         int fromTemplate, const char* templateFolder, int overwrite)
{
    if (IsProjectOpen()) {
        Record(20480, "Another project is open.");
        return 0;
    }
    if (!IsPlainName(project) || !IsPlainName(scenario) || !archive || !*archive) {
        Record(20485, "Invalid arguments.");
        return 0;
    }
    const std::string target = platform::PathJoin(archive, project, scenario);
    const bool exists = platform::FolderExists(target) || IsLink(target);
    if (exists && !overwrite) {
        Record(20484, "Can not replace existing project.");
        return 0;
    }
    // Never in the installed data, nor over a scenario marked read-only.
    if (!projmodel::IsStoredFolderWritable(target)) {
        Record(20500, "Failed to create a new project from the template.");
        return 0;
    }
    // Only a stored scenario is replaced, and never through a link.
    if (exists && (!IsDeletableScenario(archive, project, scenario) || !platform::DeleteTree(target))) {
        Record(20484, "Can not replace existing project.");
        return 0;
    }
    if (fromTemplate) {
        if (!templateFolder || !*templateFolder) {
            Record(20485, "Invalid arguments.");
            return 0;
        }
        if (!IsStoredScenario(templateFolder, nullptr) || !platform::MakeFolders(target) ||
            !CvlFileLib::CopyTree(templateFolder, target.c_str())) {
            Record(20500, "Failed to create a new project from the template.");
            return 0;
        }
        return ProjectOps::OpenCreatedProject(*this, project, scenario, archive);
    }
    if (units != 0 && units != 1) {
        Record(24577, "UOM must be either 0(IP) or 1(Metric).");
        return 0;
    }
    SetScenarioName(scenario);
    const std::string source = platform::PathJoin(Folder("TemplateProjectsDir").str(), units == 0 ? "US_IP" : "US_Metric",
                                                  projectfiles::kDefaultScenario);
    if (!platform::MakeFolders(target) || !CvlFileLib::CopyTree(source.c_str(), target.c_str())) {
        Record(20500, "Failed to create a new project from the template.");
        return 0;
    }
    const int opened = ProjectOps::OpenCreatedProject(*this, project, scenario, archive);
    if (opened)
        ProjectOps::RecordCreatorOfProject(*this, project, scenario);
    return opened;
}

// The project information of a project made by units names it and who made it where, in
// "projinfo" at once, and the project's stored information follows.
void ZovShell::ProjectOps::RecordCreatorOfProject(ZovShell& shell, const char* project, const char* scenario)
{
    shell.SetProjectInfoValue(projectfiles::kProjectFileNameSlot, project);
    shell.SetProjectInfoValue(projectfiles::kUserNameSlot, platform::UserName().c_str());
    shell.SetProjectInfoValue(projectfiles::kComputerNameSlot, platform::ComputerName().c_str());
    const char* file = projectfiles::kProjectInfoFile;
    if (_vl_ld_32(file)) {
        lo_unload_list2_all(file, projectfiles::kProjectInfoRecord, shell.ProjectInfo()->slotNames.get(),
                            shell.ProjectInfo()->slotValues.get());
        _vl_ld_34(file);
    }
    CWaitCursor wait;
    CvlZOVLib::ArchiveProjectInfo(shell.GetUserInstance(), project, scenario, 1, 1, 1);
}

// Opens the copied scenario as File > New leaves a new project: with a main area when the
// template brought none, so that equipment has a place and the project can be evaluated.
int ZovShell::ProjectOps::OpenCreatedProject(ZovShell& shell, const char* project, const char* scenario, const char* archive)
{
    if (!shell.OpenProjectByName(project, scenario, archive))
        return 0;
    CvlProject model(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (ProjectOps::AddMainAreaIfNone(shell, model))
        return shell.ReloadProject();
    return 1;
}

int ZovShell::DeleteProjectForAutomation(const char* archive, const char* project, const char* scenario)
{
    if (!IsPlainName(project) || !IsPlainName(scenario)) {
        Record(20485, "Invalid arguments.");
        return 0;
    }
    const CString root = archive && *archive ? CString(archive) : Folder("ProjectArchiveDir");
    if (IsOpenProjectPath(project, scenario, root.c_str())) {
        Record(20486, "The project is currently open.");
        return 0;
    }
    // A scenario of the installed data, or one marked read-only, counts as locked.
    if (YqwDlg_IsScenarioLocked(root.c_str(), project, scenario) ||
        !projmodel::IsStoredFolderWritable(platform::PathJoin(root.str(), project, scenario))) {
        Record(20481, "The project is locked.");
        return 0;
    }
    if (!IsDeletableScenario(root.str(), project, scenario)) {
        Record(20482, "The project does not exist.");
        return 0;
    }
    return vlArchiveDeleteScenario(root.c_str(), project, scenario);
}
