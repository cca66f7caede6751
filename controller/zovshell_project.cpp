// The controller record's project state tests, the timed-recovery timer, and what every open or
// creation of a project brings up to date afterwards: palettes, the explorer tab, the recent
// projects and the display-name map.
#include "controller/paletteviews.h"
#include "controller/workspaceviews.h"
#include "controller/zovshell.h"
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
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/wnd.h"

#include <algorithm>

using namespace lifecycle;

namespace {

constexpr const char* kBackupKey = "Settings\\Backup";
constexpr UINT kMinute = 60000;
constexpr DWORD kDefaultRecoveryMinutes = 10;
constexpr DWORD kLongestRecoveryMinutes = 1440;
constexpr const char* kDbInfoFile = "DBINFO.XML";



std::string ScenarioPath(const CString& location, const char* project, const char* scenario)
{
    if (location.IsEmpty() || !project || !*project)
        return {};
    std::string path = platform::PathJoin(location.str(), project);
    if (scenario && *scenario)
        path = platform::PathJoin(path, scenario);
    return path;
}

} // namespace

int ZovShell::CountSourceAreas() const
{
    if (!m_objTree)
        return 0;
    const CZOVObjTreeNode* source = m_objTree->GetSourceNode("PROJ");
    if (!source)
        return 0;
    const auto& children = source->Children();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](const CZOVObjTreeNode* node) { return node->IsArea(); }));
}

int ZovShell::IsPipelineProject() const
{
    return CvlZOVLib::IsPipelineProject(GetProjectName().c_str(), GetScenarioName().c_str());
}

int ZovShell::ProjectExists(const char* project, const char* scenario, const char* location) const
{
    const CString root = location && *location ? CString(location) : CString(projmodel::ArchiveDir().c_str());
    const std::string path = ScenarioPath(root, project, scenario);
    return !path.empty() && platform::FolderExists(path) ? 1 : 0;
}

int ZovShell::IsOpenProjectPath(const char* project, const char* scenario, const char* location) const
{
    if (!IsProjectOpen() || !project || !*project)
        return 0;
    CString current;
    if (!CvlZOVLib::GetCurrentProjectLocation(current) || current.IsEmpty())
        current = InstallDir("ProjectArchiveDir");
    const CString given = location && *location ? CString(location) : current;
    const std::string asked = ScenarioPath(given, project, scenario);
    const std::string open = ScenarioPath(current, GetProjectName().c_str(), scenario && *scenario ? GetScenarioName().c_str() : nullptr);
    if (asked.empty() || open.empty())
        return 0;
    return LowerCase(platform::NativePath(asked)) == LowerCase(platform::NativePath(open)) ? 1 : 0;
}

int ZovShell::HasDbInfoFile() const
{
    const CString folder = ProjectFolder(0);
    return !folder.IsEmpty() && platform::FileExists(platform::PathJoin(folder.str(), kDbInfoFile)) ? 1 : 0;
}

int ZovShell::CanStartProject() const
{
    if (IsProjectOpen())
        return 1;
    return GetOpenDocumentsCount() == 0 && !AnyStdBasisDocumentOpen() ? 1 : 0;
}

CString ZovShell::ProjectFolder(int which) const
{
    return CvlZOVLib::GetProjectDir(GetProjectName().c_str(), GetScenarioName().c_str(), which);
}

UINT ZovShell::TimedRecoveryPeriod(int recoveryOn, DWORD intervalMinutes)
{
    if (!recoveryOn)
        return 0;
    const DWORD minutes = intervalMinutes == 0 ? kDefaultRecoveryMinutes : std::min(intervalMinutes, kLongestRecoveryMinutes);
    return static_cast<UINT>(minutes * kMinute);
}

int ZovShell::ArmTimedRecovery()
{
    DWORD recoveryOn = 0;
    DWORD interval = 0;
    if (!VlRegGetUserInfoDW(kBackupKey, "TimedRecovery", &recoveryOn))
        recoveryOn = 0;
    if (!VlRegGetUserInfoDW(kBackupKey, "TimedRecoveryInterval", &interval))
        interval = 0;
    const UINT period = TimedRecoveryPeriod(recoveryOn != 0, interval);
    if (period == 0)
        return 0;
    if (CWnd* window = CWnd::FromHandle(m_mainWindow))
        window->SetTimer(kTimedRecoveryTimer, period);
    m_openProject->timedRecoveryPeriod = period;
    m_openProject->timedRecovery = 1;
    return 1;
}

void ZovShell::KillTimedRecovery()
{
    if (!IsTimedRecoveryOn())
        return;
    if (CWnd* window = CWnd::FromHandle(m_mainWindow))
        window->KillTimer(kTimedRecoveryTimer);
    m_openProject->timedRecovery = 0;
    m_openProject->timedRecoveryPeriod = 0;
}

void ZovShell::RebuildProjectPalettes(int templatesToo)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame)
        return;
    PaletteViews* palettes = Views() ? Views()->Palettes() : nullptr;
    if (!palettes)
        return;
    if (CImportPalette* projects = frame->GetProjectsPalette()) {
        status_write_simple("Building Import Palette...");
        palettes->InitImportTree(projects);
    }
    if (templatesToo)
        if (CImportPalette* templates = frame->GetTemplatesPalette())
            palettes->InitImportTree(templates);
}

void ZovShell::RestoreExplorerTab(int fromOpen, int rebuildTemplates)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    DWORD tab = 0;
    if (!frame || !frame->GetSaveWindowStates() ||
        !VlRegGetUserInfoDW("Settings\\WindowStates\\Project", "LastTabPos", &tab) || tab == 0)
        return;
    if (tab == 2 && !m_signIn->zov && !(fromOpen && m_signIn->tessary))
        tab = 1;
    if (CvlOpenMode::IsTemplateMode()) {
        if (m_componentsPalette)
            m_componentsPalette->EnableWindow(FALSE);
        tab = 1;
        if (rebuildTemplates)
            if (CImportPalette* templates = frame->GetTemplatesPalette())
                if (WorkspaceViews* views = Views())
                    views->Palettes()->InitImportTree(templates);
    }
    char product[128] = {};
    if (VlRegGetProductName(product, sizeof product) && CString(product).CompareNoCase("TQN") == 0)
        tab = 1;
    if (tab == 1)
        ShowBasisViewTab();
    else if (tab == 2)
        ShowProcessViewTab();
    else if (tab == 3)
        ShowProjectViewTab();
}

void ZovShell::AfterProjectOpened(int result, int fromOpen, int rebuildTemplates)
{
    if (result) {
        RestoreExplorerTab(fromOpen, rebuildTemplates);
        const CString archive = ProjectFolder(1);
        if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow))
            frame->RegisterRecentProject(archive.c_str());
        DisplayMapper::OpenCreate(ProjectFolder(0).c_str());
    }
    ArmTimedRecovery();
}
