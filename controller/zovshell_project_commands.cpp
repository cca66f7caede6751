// The controller record's project commands: New, Open, the start-up choice, Reload and Close,
// each checking what it needs, asking its questions, calling the workers that do the work on
// disk and bringing the window up to date afterwards.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/viewops.h"
#include "controller/openprojectstate.h"
#include "controller/simulatordata.h"

#include "controller/zovshell_lifecycle.h"

#include "controller/mainwindow.h"
#include "controller/workspaceviews.h"
#include "exchange/enginedb.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/display_name/displaymapper.h"
#include "imports/object_file/object_file.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model/apptasks.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/wnd.h"

#include <cstdlib>
#include <string_view>
#include <vector>

using namespace lifecycle;

namespace {


} // namespace

int ZovShell::NewProject(const char* projectName, const char* scenarioName)
{
    if (!IsProjectOpen() && !CanStartProject()) {
        AfxMessageBox("Please close the open documents before creating a new project.", MB_OK | MB_ICONEXCLAMATION);
        ProjectOps::RebuildProjectPalettes(*this, 1);
        status_write_simple("Ready");
        return 0;
    }
    const int result = ProjectOps::CreateNewProject(*this, projectName, scenarioName);
    if (result) {
        ProjectOps::RebuildProjectPalettes(*this, 0);
        status_write_simple("Ready");
    }
    ProjectOps::AfterProjectOpened(*this, result, 0, 1);
    return result;
}

// Without a name: the Open command's dialog; with one: that project in the record's scenario.
int ZovShell::OpenProject(const char* projectName)
{
    if (!IsProjectOpen() && !CanStartProject()) {
        AfxMessageBox("Please close the open documents before opening the project or template.",
                      MB_OK | MB_ICONEXCLAMATION);
        ProjectOps::RebuildProjectPalettes(*this, 1);
        status_write_simple("Ready");
        return 0;
    }
    status_write_simple("Opening project.  Please wait...");
    int result = 0;
    // A name that holds its folder (a recent entry, a command line) names the location too.
    std::string heldName = projectName ? platform::NativePath(projectName) : std::string();
    if (const std::size_t separator = heldName.find_last_of('/'); separator != std::string::npos) {
        CvlZOVLib::SetCurrentProjectLocation(heldName.substr(0, separator).c_str());
        heldName.erase(0, separator + 1);
        projectName = heldName.c_str();
    }
    if (projectName && *projectName) {
        if (IsProjectOpen()) {
            const int answer = ConfirmCloseProject();
            if (answer == IDCANCEL) {
                status_write_simple("Ready");
                return 0;
            }
            status_write_simple("closing project.  Please wait...");
            CloseProject(answer == IDYES ? 1 : 0);
        }
        CString location;
        if (!CvlZOVLib::GetCurrentProjectLocation(location) || location.IsEmpty()) {
            // Through the model, which stores the sample projects there at first use.
            location = projmodel::ArchiveDir().c_str();
            CvlZOVLib::SetCurrentProjectLocation(location.c_str());
        }
        CWaitCursor wait;
        result = ProjectOps::OpenStoredScenario(*this, projectName, GetScenarioName().c_str());
    } else {
        result = ProjectOps::ChooseAndOpenProject(*this);
        if (result)
            status_write_simple("Ready");
    }
    if (result)
        if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow))
            frame->CloseStartPage();
    if (result)
        ProjectOps::RestoreExplorerTab(*this, 1, 0);
    ProjectOps::DeleteStaleLockFiles(*this);
    // The shared data store is joined when the installation has one; without one the scenario
    // simply stays local, so the answer changes nothing here.
    CvlArchivedScenario(GetProjectName().c_str(), GetScenarioName().c_str()).ConnectToTarvoDataShare();
    ProjectOps::RebuildProjectPalettes(*this, 1);
    status_write_simple("Ready");
    if (result) {
        if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow))
            frame->RegisterRecentProject(ProjectFolder(1).c_str());
        DisplayMapper::OpenCreate(ProjectFolder(0).c_str());
    }
    ProjectOps::ArmTimedRecovery(*this);
    if (result)
        m_openProject->changeMark.Settle(ProjectFolder(0).str(), [this] { return HeldProjectText(ProjectInfo(), m_simulator->mapping); });
    else if (!IsProjectOpen())
        m_openProject->changeMark.Forget();
    // An open that failed or was cancelled (its password asked for and not given) closes what it
    // had begun, the start page with it: the user is left where a start without a project is.
    if (!result && !IsProjectOpen())
        if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow))
            frame->ReturnToStartPage();
    return result;
}

int ZovShell::OpenOrCreateAtStartup(const char* projectName, const char* scenarioName, CWnd* /*mainFrame*/)
{
    char location[kYqwPathSize] = {};
    char project[kYqwPathSize] = {};
    char text256[kYqwText256Size] = {};
    char scenario[kYqwPathSize] = {};
    char description[kYqwDescriptionSize] = {};
    std::vector<char> remarks(kYqwRemarksSize);
    char existingFile[kYqwPathSize] = {};
    int units = 0;
    int kind = 0;
    CopyToBuffer(projectName ? projectName : "", project, sizeof project);
    CopyToBuffer(scenarioName ? scenarioName : "", scenario, sizeof scenario);
    if (!YqwDlg_RunProjectDialog(kYqwStartupChoice, location, project, text256, scenario, &units, description,
                                 remarks.data(), existingFile, &kind))
        return 0;
    if (ProjectExists(project, scenario, nullptr))
        return OpenProjectByName(project, scenario, location);
    return ProjectOps::CreateProjectAtStartup(*this, project, scenario, location, units, kYqwStartupChoice, text256, description,
                                  remarks.data(), existingFile, kind);
}

int ZovShell::ProjectOps::CreateProjectAtStartup(ZovShell& shell, const char* projectName, const char* scenarioName, const char* location, int units,
                                     int /*dialogType*/, const char* /*text256*/, const char* description,
                                     const char* remarks, const char* existingFile, int kind)
{
    if (!shell.IsProjectOpen() && !shell.CanStartProject()) {
        AfxMessageBox("Please close the open documents before creating a new project.", MB_OK | MB_ICONEXCLAMATION);
        ProjectOps::RebuildProjectPalettes(shell, 1);
        return 0;
    }
    if (!projectName || !*projectName) {
        ftRelease();
        return 0;
    }
    // The start-up dialog has chosen everything the new-project dialog would ask: it answers
    // the worker's dialog with these values.
    shell.m_openProject->startupChoice = std::make_unique<StartupChoice>();
    shell.m_openProject->startupChoice->location = location ? location : "";
    shell.m_openProject->startupChoice->project = projectName;
    shell.m_openProject->startupChoice->scenario = scenarioName ? scenarioName : "";
    shell.m_openProject->startupChoice->units = units;
    shell.m_openProject->startupChoice->description = description ? description : "";
    shell.m_openProject->startupChoice->remarks = remarks ? remarks : "";
    shell.m_openProject->startupChoice->existingFile = existingFile ? existingFile : "";
    shell.m_openProject->startupChoice->kind = kind;
    const int result = ProjectOps::CreateNewProject(shell, projectName, scenarioName);
    shell.m_openProject->startupChoice.reset();
    if (result) {
        ProjectOps::RebuildProjectPalettes(shell, 0);
        status_write_simple("Ready");
    }
    ProjectOps::AfterProjectOpened(shell, result, 0, 1);
    return result;
}

int ZovShell::ReloadProject(int /*ignored*/)
{
    status_close();
    status_write_simple("Reload Project");
    ProjectOps::HideWorkspaceBar(*this);
    const CString project = GetProjectName();
    if (!ProjectOps::DoCloseProject(*this))
        return 0;
    const int result = ProjectOps::OpenProjectFiles(*this, project.c_str(), 0);
    if (result)
        if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow)) {
            frame->ShowPaletteBar(TRUE);
            // The trees bring the workspace bar back only when the project document opens; the
            // load goes on without that document when it cannot open, and the bar hidden above
            // must not stay hidden then.
            frame->ShowWorkspaceBar(TRUE);
        }
    status_write_simple("Ready");
    return result;
}

// Closes the open project, storing it first when save is set. The working copy is removed
// only when it was stored or the user chose not to save; a failed store keeps it.
int ZovShell::CloseProject(int save)
{
    CWaitCursor wait;
    const CString project = GetProjectName();
    const CString scenario = GetScenarioName();
    const CString working = ProjectFolder(0);
    if (EngineDb_Exists(project.c_str(), scenario.c_str()) && !IsDatabaseServerRemote()) {
        if (save)
            EngineDb_Backup();
        EngineDb_Detach();
    }
    EngineDb_FrameworkReset();
    if (CWnd* components = CvlOpenMode::IsTemplateMode() ? GetComponentsPalette() : nullptr)
        components->EnableWindow(TRUE);
    // The trees must not write order numbers into a project that is going away.
    if (WorkspaceViews* trees = Views())
        trees->SuspendOrderNumbers();
    ProjectOps::HideWorkspaceBar(*this);
    int closed = ProjectOps::DoCloseProject(*this);
    bool stored = false;
    if (closed && save) {
        int packed = 1;
        const CString projectsDir = CString(vlreg::InstallFolder("ProjectsDir"));
        if (ProjectOps::IsArchiveCompressionOn() && !projectsDir.IsEmpty())
            packed = PackProjectArchives(projectsDir.c_str(), project.c_str(), scenario.c_str(), 3);
        closed = ProjectOps::StoreInCache(*this, project.c_str(), project.c_str(), scenario.c_str(), scenario.c_str(), nullptr, packed ? 0 : 1);
        stored = closed != 0;
        if (closed && packed) {
            const CString archive = CvlZOVLib::GetProjectDir(project.c_str(), scenario.c_str(), 1);
            ProjectOps::DeleteArchivedFiles(archive.c_str(), scenario.c_str());
            if (CvlOpenMode::IsTemplateMode())
                DeleteFile(platform::PathJoin(archive.str(), scenario.str() + ".szp").c_str());
        }
    }
    vlCloseProject(project.c_str(), scenario.c_str());
    ftRelease(working.c_str());
    // The working copy goes only when it was stored or the user chose not to store it; a copy
    // whose store failed stays (the model keeps it) and the next open starts from it.
    if (!project.IsEmpty() && !scenario.IsEmpty()) {
        if (stored || !save)
            vlCacheDeleteProject(project.c_str(), scenario.c_str());
        else
            zovlock_unlock_project(project.c_str(), scenario.c_str(), 0);
    }
    if (save && !stored && !project.IsEmpty()) {
        CString text;
        text.Format("The project could not be stored in its archive location. Its working copy is kept in\n%s\nand "
                    "opens with your changes the next time you open this scenario.",
                    working.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    vlClearTemplateVar();
    CvlOpenMode::SetTemplateMode(0);
    CvlProjectPath::Clear();
    ProjectOps::RebuildProjectPalettes(*this, 1);
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow))
        frame->CloseStartPage();
    DisplayMapper::Clean();
    ProjectOps::KillTimedRecovery(*this);
    m_openProject->changeMark.Forget();
    return closed;
}

int ZovShell::EditProject()
{
    return ProjectOps::DoEditProject(*this);
}

void ZovShell::ProjectOps::HideWorkspaceBar(ZovShell& shell)
{
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow)) {
        frame->ShowWorkspaceBar(FALSE);
        if (CWnd* window = frame->GetWindow())
            window->UpdateWindow();
    }
}

void ZovShell::PrepareClose()
{
    ViewOps::ClearClipboard(*this);
}
