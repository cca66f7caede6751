// Merging another stored scenario into the open project, whole or by chosen areas, through a work
// copy of the source in the projects folder.
#include "controller/zovshell.h"
#include "controller/simulatorops.h"

#include "controller/treeops.h"
#include "controller/zovshell_lifecycle.h"

#include "imports/app_utility/app_utils.h"
#include "imports/base_object/odb.h"
#include "imports/base_object/valuetext.h"
#include "imports/dialogs/listmerge.h"
#include "imports/object_file/folder_listing.h"
#include "imports/object_file/object_file.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/apptasks.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"
#include "project/projectsecurity.h"

#include <memory>
#include <string>


namespace {

constexpr int kMergeWholeProject = 101;
constexpr int kMergeChosenAreas = 151;
constexpr int kListMergeKind = 37;
constexpr int kChosen = 1;
constexpr int kAreaNamesWithDisplayNames = 1;
constexpr const char* kSourceArchives = "*.vzp; *.szp";
constexpr const char* kSourceArchivesInTemplateMode = "*.vzp; *.szp; *.vzt";
// A stored scenario without archives is copied whole, but for the locks of whoever holds it.
constexpr const char* kLockFilesNotMerged = "*.lck; *.lock";

void TellMergeRefusal(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

// The merge mode of the target is on while the merge runs and off on every way out.
class MergeMode
{
public:
    explicit MergeMode(CvlProject& target) : m_target(target) { m_target.SetMergeParameter(1); }
    ~MergeMode() { m_target.SetMergeParameter(0); }
    MergeMode(const MergeMode&) = delete;
    MergeMode& operator=(const MergeMode&) = delete;

private:
    CvlProject& m_target;
};

// A project's file and object database, open while it lives.
class OpenProjectData
{
public:
    explicit OpenProjectData(CvlProject& project) : m_project(project)
    {
        m_fileOpen = project.OpenFile() != 0;
        CString database;
        if (project.GetRF(database)) {
            m_database = std::make_unique<CvlODB>(project.UserInstance(), database.c_str(), 0);
            m_databaseOpen = m_database->Open(0) != 0;
        }
    }
    ~OpenProjectData()
    {
        if (m_databaseOpen)
            m_database->Close(1);
        if (m_fileOpen)
            m_project.CloseFile(0, 0);
    }
    OpenProjectData(const OpenProjectData&) = delete;
    OpenProjectData& operator=(const OpenProjectData&) = delete;

private:
    CvlProject& m_project;
    std::unique_ptr<CvlODB> m_database;
    bool m_fileOpen = false;
    bool m_databaseOpen = false;
};

// The areas a merge of chosen areas offers: their display names, else their names.
CString AreaChoices(const CvlProject& source)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    CString offered;
    if (lo_load_list2_all(source.FnWithPath().c_str(), projmodel::kAreaDisplayNamesRecord, &names, &values) && values) {
        for (int i = 0; i < values->GetCount(); ++i)
            offered += values->GetAt(i) + "\n";
    }
    delete names;
    delete values;
    if (!offered.IsEmpty())
        return offered;
    CStrList areas;
    source.GetAreas(areas, kAreaNamesWithDisplayNames);
    for (int i = 0; i < areas.GetCount(); ++i)
        offered += areas.GetAt(i) + "\n";
    return offered;
}

CStrList LinesOf(const CString& text)
{
    CStrList lines;
    for (const std::string& line : baseobj::SplitList(text.str()))
        if (!line.empty())
            lines.AddTail(CString(line));
    return lines;
}

} // namespace

// The merge of kind 101 (the whole project) or 151 (chosen areas), then the default archive
// folder set back to what it was: that setting's result.
int ZovShell::MergeProject(int kind)
{
    const CString archive = CString(vlreg::InstallFolder("ProjectArchiveDir"));
    SimulatorOps::DoMergeProject(*this, kind);
    return VlRegSetDefaultArchiveDir(archive.c_str(), 1);
}

int ZovShell::SimulatorOps::DoMergeProject(ZovShell& shell, int mode)
{
    if (!shell.IsProjectOpen() || (mode != kMergeWholeProject && mode != kMergeChosenAreas))
        return 0;
    char location[kYqwPathSize] = {};
    char project[kYqwPathSize] = {};
    char text256[kYqwText256Size] = {};
    char scenario[kYqwPathSize] = {};
    if (!YqwDlg_RunProjectDialog(kYqwMergeSource, location, project, text256, scenario, nullptr, nullptr, nullptr,
                                 nullptr, nullptr)) {
        TellMergeRefusal("Please select a project/scenario for merging.Merging is aborted");
        return 0;
    }
    if (!*location || !*project || !*scenario) {
        TellMergeRefusal("Please select a project/scenario for merging.Merging will be aborted");
        return 0;
    }
    char lockMessage[kYqwText256Size] = {};
    if (YqwDlg_IsScenarioLocked(location, project, scenario, lockMessage, sizeof lockMessage)) {
        TellMergeRefusal(lockMessage);
        return 0;
    }
    if (!SimulatorOps::IsMergeWorkFolderFree(shell, project, scenario))
        return 0;
    CWaitCursor wait;
    const std::string source = platform::PathJoin(platform::NativePath(location), project, scenario);
    const std::string work = platform::PathJoin(vlreg::InstallFolder("ProjectsDir"), project, scenario);
    _vl_ld_34(platform::PathJoin(work, projectfiles::kProjectFile).c_str());
    if (!platform::DeleteTree(work) || !platform::MakeFolders(work))
        return 0;

    CvlProject target(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!target.IsValid())
        return 0;
    const MergeMode mergeMode(target);
    if (!SimulatorOps::CopyMergeSource(shell, location, project, scenario, source, work))
        return 0;
    wait.Restore();
    if (!CvlAppTasks::CompareUnits(shell.ProjectFolder(0).c_str(), work.c_str())) {
        TellMergeRefusal("Units or pipeline flags for current project and merging project are different.Merging will be aborted");
        return 0;
    }
    const OpenProjectData targetData(target);
    CvlProject sourceProject(shell.m_userInstance, project, scenario);
    if (!sourceProject.IsValid())
        return 0;
    {
        const OpenProjectData sourceData(sourceProject);
        // Every copied component looks for its bulk sets in the source's folder: the folders are
        // listed once for the whole merge, not searched again for each missing file.
        const objfile::FolderListingScope listing;
        // The shell that merges, whether or not it is the main window's.
        target.SetCallback(
            [&shell, &target](const char* name, int kind) { PaletteInsertCallback(shell, name, kind, &target); });
        // Every copied item is placed on the plot plan as it is made: its area's members are
        // read once for the whole merge, not again for each item.
        if (mode == kMergeWholeProject) {
            const TreeOps::PlotPlanBatch plotPlan(shell);
            target.MergeProject(sourceProject);
        } else {
            CString chosen;
            CWnd* owner = CWnd::FromHandle(shell.m_mainWindow);
            if (!zov_dlgs_show_list_merge(owner ? owner->GetSafeHwnd() : nullptr, project, scenario,
                                          AreaChoices(sourceProject).c_str(), chosen, kListMergeKind)) {
                TellMergeRefusal("Merging aborted by user");
                return 0;
            }
            const TreeOps::PlotPlanBatch plotPlan(shell);
            target.MergeAreas(LinesOf(chosen), sourceProject);
        }
        wait.Restore();
        shell.ShowAddedNames(target);
        shell.FlushChanges();
        target.SetMergeParameter(0);
    }
    sourceProject.Close();
    shell.LoadAreaLists(target.Fn().c_str(), target.Fn().c_str());
    target.GetMemObjList().RemoveAll();
    return 1;
}

int ZovShell::SimulatorOps::IsMergeWorkFolderFree(ZovShell& shell, const char* project, const char* scenario)
{
    // The work copy goes where the project model keeps the working copy of that scenario: the
    // open scenario's own, or a live session's, must not be deleted for it.
    if (shell.GetProjectName() == project && shell.GetScenarioName() == scenario) {
        TellMergeRefusal("The open scenario cannot be merged into itself.Merging is aborted");
        return 0;
    }
    CString user, computer;
    if (vlCacheGetHolder(project, scenario, user, computer)) {
        CString text;
        text.Format("The scenario '%s' of project '%s' is in use by %s on %s.", scenario, project, user.c_str(),
                    computer.c_str());
        TellMergeRefusal(text.c_str());
        return 0;
    }
    return 1;
}

int ZovShell::SimulatorOps::CopyMergeSource(ZovShell& shell, const char* location, const char* project, const char* scenario,
                              const std::string& source, const std::string& work)
{
    if (!shell.HasProjectArchive(location, project, scenario)) {
        // A scenario stored loose is its own work copy, once its security lets the user in.
        return admin_check_user_access(source.c_str(), projectfiles::kProjectInfoFile, project, scenario) &&
                       CvlFileLib::CopyTreeEx(source.c_str(), work.c_str(), nullptr, kLockFilesNotMerged, 1, 0, 1)
                   ? 1
                   : 0;
    }
    const char* archives = CvlOpenMode::IsTemplateMode() ? kSourceArchivesInTemplateMode : kSourceArchives;
    CvlFileLib::CopyTreeEx(source.c_str(), work.c_str(), archives, nullptr, 0, 0, 0);
    if (!shell.UnpackProjectArchives(work.c_str(), scenario, nullptr))
        return 0;
    if (!admin_check_user_access(work.c_str(), projectfiles::kProjectInfoFile, project, scenario)) {
        vlCacheDeleteProject(project, scenario);
        return 0;
    }
    CvlProject unpacked(0, project, scenario);
    if (unpacked.IsValid()) {
        CvlZOVLib::UpdateProjectToCurVer(unpacked);
        unpacked.Close();
    }
    return 1;
}
