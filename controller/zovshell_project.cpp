// The controller record's project state tests, the timed-recovery timer, and what every open or
// creation of a project brings up to date afterwards: palettes, the explorer tab, the recent
// projects and the display-name map.
#include "controller/paletteviews.h"
#include "controller/workspaceviews.h"
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/projectops.h"
#include "controller/viewops.h"
#include "controller/openprojectstate.h"
#include "controller/signin.h"

#include "controller/zovshell_lifecycle.h"

#include "controller/mainwindow.h"
#include "imports/display_name/displaymapper.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/wnd.h"

#include <algorithm>

using namespace lifecycle;

namespace {

// Answers questions about the open project and its folders, and brings the workspace up to date
// once a project was opened or created. Path questions go through ScenarioPath, where an empty
// result stands for "cannot be named". AfterProjectOpened restores the explorer tab, records the
// recent project, opens the display-name map and arms the recovery timer. The timer's state lives
// in m_openProject, written by ArmTimedRecovery and cleared by KillTimedRecovery.
constexpr const char* kBackupKey = "Settings\\Backup";
constexpr UINT kMinute = 60000;
constexpr DWORD kDefaultRecoveryMinutes = 10;
// One day. 1440 times 60000 is 86,400,000 milliseconds, which fits a 32-bit UINT, so the limit
// also keeps the product from overflowing.
constexpr DWORD kLongestRecoveryMinutes = 1440;
constexpr const char* kDbInfoFile = "DBINFO.XML";



std::string ScenarioPath(const CString& location, const char* project, const char* scenario)
{
    // A missing location or project gives an empty path, which callers must test before using it;
    // a missing scenario just gives the project's folder.
    if (location.IsEmpty() || !project || !*project)
        return {};
    std::string path = platform::PathJoin(location.str(), project);
    if (scenario && *scenario)
        path = platform::PathJoin(path, scenario);
    return path;
}

} // namespace

// The areas under the object tree's source "PROJ"; 0 without a tree or that source.
int ZovShell::CountSourceAreas() const
{
    if (!m_objTree)
        return 0;
    const CZOVObjTreeNode* source = m_objTree->GetSourceNode("PROJ");
    if (!source)
        return 0;
    const auto& children = source->Children();
    // Counts direct children only, not areas deeper in the tree.
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](const CZOVObjTreeNode* node) { return node->IsArea(); }));
}

int ZovShell::IsPipelineProject() const
{
    return CvlZOVLib::IsPipelineProject(GetProjectName().c_str(), GetScenarioName().c_str());
}

// Whether location/project (location/project/scenario) exists; without a location under
// "ProjectArchiveDir".
int ZovShell::ProjectExists(const char* project, const char* scenario, const char* location) const
{
    const CString root = location && *location ? CString(location) : CString(projmodel::ArchiveDir().c_str());
    const std::string path = ScenarioPath(root, project, scenario);
    // The empty path is ruled out first, so a call without a project name answers 0 without
    // touching the disk.
    return !path.empty() && platform::FolderExists(path) ? 1 : 0;
}

// Whether the path names the open project (scenario), without regard to case.
int ZovShell::IsOpenProjectPath(const char* project, const char* scenario, const char* location) const
{
    if (!IsProjectOpen() || !project || !*project)
        return 0;
    CString current;
    // Falls back on the archive folder when the current location is unknown or empty. The same
    // value stands in for a location the caller left out, so both paths then share one root.
    if (!CvlZOVLib::GetCurrentProjectLocation(current) || current.IsEmpty())
        current = CString(vlreg::InstallFolder("ProjectArchiveDir"));
    const CString given = location && *location ? CString(location) : current;
    const std::string asked = ScenarioPath(given, project, scenario);
    // The open scenario joins the path only when the caller asked for one. With scenario S1 of P
    // open, asking for P alone gives 1, and asking for P with S2 gives 0.
    const std::string open = ScenarioPath(current, GetProjectName().c_str(), scenario && *scenario ? GetScenarioName().c_str() : nullptr);
    if (asked.empty() || open.empty())
        return 0;
    // Both sides go through NativePath before the lower-casing, so they are compared in the same
    // form.
    return LowerCase(platform::NativePath(asked)) == LowerCase(platform::NativePath(open)) ? 1 : 0;
}

int ZovShell::ProjectOps::HasDbInfoFile(const ZovShell& shell)
{
    const CString folder = shell.ProjectFolder(0);
    // An empty folder must be caught first, or the bare file name would be looked for in the
    // current directory.
    return !folder.IsEmpty() && platform::FileExists(platform::PathJoin(folder.str(), kDbInfoFile)) ? 1 : 0;
}

// 1 when a project is open or no P&ID, standard-basis or grid-spec document is open.
int ZovShell::CanStartProject() const
{
    if (IsProjectOpen())
        return 1;
    // Open documents matter only while no project is open; with one open the answer was given
    // above.
    return GetOpenDocumentsCount() == 0 && !BasisOps::AnyStdBasisDocumentOpen() ? 1 : 0;
}

// The working (0) or archive (1) folder of the open project.
CString ZovShell::ProjectFolder(int which) const
{
    return CvlZOVLib::GetProjectDir(GetProjectName().c_str(), GetScenarioName().c_str(), which);
}

UINT ZovShell::ProjectOps::TimedRecoveryPeriod(int recoveryOn, DWORD intervalMinutes)
{
    if (!recoveryOn)
        return 0;
    // 0 counts as not set and becomes 10 minutes, so 600,000 ms. 5 gives 300,000 ms, and 2000 is
    // cut to 1440, so 86,400,000 ms.
    const DWORD minutes = intervalMinutes == 0 ? kDefaultRecoveryMinutes : std::min(intervalMinutes, kLongestRecoveryMinutes);
    return static_cast<UINT>(minutes * kMinute);
}

int ZovShell::ProjectOps::ArmTimedRecovery(ZovShell& shell)
{
    DWORD recoveryOn = 0;
    DWORD interval = 0;
    // A setting that cannot be read counts as 0: here that means recovery off, for the interval
    // below it means the default length.
    if (!VlRegGetUserInfoDW(kBackupKey, "TimedRecovery", &recoveryOn))
        recoveryOn = 0;
    if (!VlRegGetUserInfoDW(kBackupKey, "TimedRecoveryInterval", &interval))
        interval = 0;
    const UINT period = ProjectOps::TimedRecoveryPeriod(recoveryOn != 0, interval);
    // Leaves before any state is changed, so an earlier timer and its recorded period stay as they
    // are.
    if (period == 0)
        return 0;
    if (CWnd* window = CWnd::FromHandle(shell.m_mainWindow))
        window->SetTimer(kTimedRecoveryTimer, period);
    shell.m_openProject->timedRecoveryPeriod = period;
    shell.m_openProject->timedRecovery = 1;
    return 1;
}

void ZovShell::ProjectOps::KillTimedRecovery(ZovShell& shell)
{
    if (!shell.IsTimedRecoveryOn())
        return;
    // The flags below are cleared even when the window is already gone, so the state does not
    // claim a timer that went with it.
    if (CWnd* window = CWnd::FromHandle(shell.m_mainWindow))
        window->KillTimer(kTimedRecoveryTimer);
    shell.m_openProject->timedRecovery = 0;
    shell.m_openProject->timedRecoveryPeriod = 0;
}

void ZovShell::ProjectOps::RebuildProjectPalettes(ZovShell& shell, int templatesToo)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow);
    if (!frame)
        return;
    // Views may be missing, and so may its palettes; in either case there is nothing to fill the
    // trees with.
    PaletteViews* palettes = shell.Views() ? shell.Views()->Palettes() : nullptr;
    if (!palettes)
        return;
    if (CImportPalette* projects = frame->GetProjectsPalette()) {
        status_write_simple("Building Import Palette...");
        palettes->InitImportTree(projects);
    }
    // The templates tree is rebuilt only on request, the projects tree on each call.
    if (templatesToo)
        if (CImportPalette* templates = frame->GetTemplatesPalette())
            palettes->InitImportTree(templates);
}

// Chooses the tab from the saved position and then narrows it, each later rule overriding the
// earlier ones. Nothing changes when window states are not saved, or the stored position is
// missing or 0.
void ZovShell::ProjectOps::RestoreExplorerTab(ZovShell& shell, int fromOpen, int rebuildTemplates)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow);
    DWORD tab = 0;
    if (!frame || !frame->GetSaveWindowStates() ||
        !VlRegGetUserInfoDW("Settings\\WindowStates\\Project", "LastTabPos", &tab) || tab == 0)
        return;
    // Tab 2 needs the zov sign-in; the tessary one is enough only when coming from an open.
    // Otherwise tab 1 is shown instead.
    if (tab == 2 && !shell.m_signIn->zov && !(fromOpen && shell.m_signIn->tessary))
        tab = 1;
    if (CvlOpenMode::IsTemplateMode()) {
        // Template mode disables the components palette and forces tab 1, whatever was saved.
        if (CWnd* components = shell.GetComponentsPalette())
            components->EnableWindow(FALSE);
        tab = 1;
        if (rebuildTemplates)
            if (CImportPalette* templates = frame->GetTemplatesPalette())
                if (WorkspaceViews* views = shell.Views())
                    views->Palettes()->InitImportTree(templates);
    }
    char product[128] = {};
    // Comes after the other rules, so this product shows tab 1 in every mode.
    if (VlRegGetProductName(product, sizeof product) && CString(product).CompareNoCase("TQN") == 0)
        tab = 1;
    // A saved value above 3 matches no branch and leaves the current tab alone.
    if (tab == 1)
        ViewOps::ShowBasisViewTab(shell);
    else if (tab == 2)
        ViewOps::ShowProcessViewTab(shell);
    else if (tab == 3)
        ViewOps::ShowProjectViewTab(shell);
}

void ZovShell::ProjectOps::AfterProjectOpened(ZovShell& shell, int result, int fromOpen, int rebuildTemplates)
{
    // These steps need a project that really opened, since both folders below are derived from its
    // name and scenario.
    if (result) {
        ProjectOps::RestoreExplorerTab(shell, fromOpen, rebuildTemplates);
        const CString archive = shell.ProjectFolder(1);
        if (ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow))
            frame->RegisterRecentProject(archive.c_str());
        // The map is opened in the working folder (0), while the recent list above gets the
        // archive folder (1).
        DisplayMapper::OpenCreate(shell.ProjectFolder(0).c_str());
    }
    ProjectOps::ArmTimedRecovery(shell);
}
