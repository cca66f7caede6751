// The application object's start-up and shut-down.
#include "app/zovtest.h"

#include "app/globals.h"
#include "app/mainfrm.h"
#include "app/recentprojects.h"
#include "app/sessionrecovery.h"
#include "app/productswitches.h"
#include "app/splash.h"
#include "automation/coserver.h"
#include "automation/coserverbus.h"
#include "controller/clipboardfile.h"
#include "controller/zovshell.h"
#include "controller/logfile.h"
#include "imports/app_utility/app_utils.h"
#include "imports/dialogs/zov_dlgs_startup.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/help/htmlhelp.h"
#include "imports/hosted_tools/hostedtools.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "imports/utility/utility.h"
#include "platform/appdirs.h"
#include "platform/appidentity.h"
#include "platform/cmdline.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/recentfilelist.h"
#include "platform/registry.h"
#include "platform/waitcursor.h"
#include "resources/cursors.h"
#include "resources/palette_bitmaps.h"
#include "resources/resource_ids.h"
#include "resources/dialogs.h"
#include "resources/menus.h"
#include "resources/strings.h"

#include <cstdlib>
#include <filesystem>

BEGIN_MESSAGE_MAP(CZovtestApp, CWinApp)
END_MESSAGE_MAP()

namespace {

constexpr int kStartupProductNameSize = 256;
constexpr int kFileDeleteTries = 5;

} // namespace

CZovtestApp::CZovtestApp() = default;
CZovtestApp::~CZovtestApp() = default;

// The framework calls this before InitInstance, so everything is registered by the time StartUp
// loads the product's icon and the main frame's resources.
BOOL CZovtestApp::InitApplication()
{
    resources::RegisterProgramStrings();
    resources::RegisterProgramMenus();
    resources::RegisterProgramToolBars();
    resources::RegisterProgramIcons();
    resources::RegisterProgramDialogs();
    resources::RegisterProgramCursors();
    resources::RegisterPaletteBitmaps();
    return CWinApp::InitApplication();
}

// The splash screen goes first so that it cannot cover the message box. A null message shows no
// box, and a null caption becomes the application's name. The answer is FALSE in every case, so
// StartUp can return the call itself.
BOOL CZovtestApp::Fail(const char* message, const char* caption, UINT type)
{
    CloseSplash(nullptr, 0, m_splashTimer, 0);
    if (message) {
        CWnd* owner = AfxGetMainWnd();
        MessageBox(owner ? owner->m_hWnd : nullptr, message, caption ? caption : AfxGetAppName(), type);
    }
    return FALSE;
}

// The result is remembered because the framework calls ExitInstance after a failed start too, and
// the exit code is chosen there.
BOOL CZovtestApp::InitInstance()
{
    m_startupFailed = !StartUp();
    return m_startupFailed ? FALSE : TRUE;
}

BOOL CZovtestApp::StartUp()
{
    g_sourceLabel = BuildSourceLabel();
    // OLE needs no initialisation on this system; it always succeeds.

    // Before registration too: its run ends by writing the current product into the user's key,
    // and a key that exists is never filled from the defaults again.
    VlInitializeHKCU();
    // A registration or usage switch ends start-up here with TRUE: no splash screen or main frame
    // is made, yet the run does not count as a failed start.
    if (HandleRegistrationSwitches())
        return TRUE;

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // An automation start branches off before the product switches, the splash screen and the
    // clipboard folder are touched.
    if (commandLine.m_bRunEmbedded || commandLine.m_bRunAutomated)
        return StartAutomation();

    if (!ParseProductSwitches(productswitch::TextFromArguments(GetArguments()).c_str())) {
        CString text;
        text.Format("Error initializing %s - '%s'", "Tarvo", m_label.c_str());
        return Fail(text.c_str(), "Tarvo", MB_OK | MB_ICONERROR);
    }

    // This instance is in the count, so 1 means it runs alone and may empty the folder; from 2 on,
    // another instance may still be using the files there.
    if (CountRunningInstances() < 2)
        EmptyClipboardFolder();
    // The main window's class needs no registration on this system; its name is kept as the
    // setting "Class" below, and its icon, the product's, becomes the icon of every window, of
    // the task bar and of the desktop entry.
    platform::SetApplicationIdentity(kDesktopEntryName, platform::LoadIconResource(GetProductIconId()));
    ShowSplash();

    if (!OpenUserRegistry())
        return Fail("Error in setting up user registry.", nullptr, MB_OK);

    const CString projectsFolder(vlreg::InstallFolder("ProjectsDir"));
    int megabytes = kProjectsFolderMegabytes;
    if (!dir_chk_free_space(projectsFolder.c_str(), megabytes, 1))
        return Fail(nullptr);
    // The sample projects are in the archive folder from the first start on, so the Open dialog
    // and the palettes offer them.
    projmodel::ArchiveDir();

    CString status;
    status.Format("Initializing %s...", SplashProductTitle().c_str());
    SplashStatus(status.c_str());
    // Has to precede the recent file list, which is read from the application's profile under this
    // key.
    SetRegistryKey("TarvoTech");
    CreateRecentFileList(true);
    AddDocumentTemplates(true);

    char productName[kStartupProductNameSize] = {};
    VlRegGetProductName(productName, kStartupProductNameSize);
    // Marks the product as current for the length of the run; ExitInstance writes an empty text
    // back.
    VlRegSetProductInfo(HKEY_CURRENT_USER, nullptr, "Current Product", productName);
    InitTracerDLL(productName);
    InitYqwDlg32DLL(productName);

    if (!CreateMainFrame())
        return Fail(nullptr);
    // The shell belongs to the frame, so nothing that uses it can move above CreateMainFrame.
    CMainFrame* frame = GetMainFrame();
    ZovShell* shell = frame->GetShell();

    SplashStatus("Updating Windows...");
    frame->InitWorkspaceManager();
    frame->ShowWithSavedState(1, SW_SHOWNORMAL);
    frame->UpdateWindow();
    TellGridSpecLibrary();
    shell->GetLogFile().Trace("Mainframe initialized", 0, __FILE__);

    // Without this the framework would carry out the parsed command, by default a new empty
    // document. Projects named on the command line are opened by the program's own steps below.
    commandLine.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(commandLine))
        return Fail(nullptr);

    VlRegSetUserInfo("Settings", "Class", kMainWindowClass);
    shell->GetLogFile().Trace("Processing commandline.", 10, __FILE__);
    frame->OpenCommandLineProject();
    PrepareHelp(true);

    // Projects left open by a session that ended without closing them are offered for saving.
    SessionRecovery recovery(shell->GetLogFile(), frame->GetSafeHwnd(),
                             [shell](const char* archive, CString& project, CString& scenario) {
                                 return shell->SaveAsForRecovery(archive, project, scenario);
                             });
    // The splash screen would otherwise stay up over the question.
    recovery.SetBeforeQuestion([this] { CloseSplash(nullptr, 0, m_splashTimer, 0); });
    recovery.Run();
    // Kept until the end of start-up, where a project name that is not empty is opened in place of
    // the command line's.
    const CString recoveredProject = recovery.MarkedProject();
    const CString recoveredScenario = recovery.MarkedScenario();

    if (m_productCode.CompareNoCase("RXT") == 0)
        CloseSplash(nullptr, 0, m_splashTimer, 0);
    TellEditionCodes();
    ArmTimedBackup();
    shell->CreatePalettes();
    shell->CreateCapitalBasisView();
    frame->DockControlBars();
    frame->ShowStartPage();
    SetStartTitle();
    // The splash screen may be gone already, closed for "RXT" or before a recovery question;
    // closing it again does nothing.
    CloseSplash(nullptr, 0, m_splashTimer, 0);
    RegisterWithShellHelper();

    // The recovered project's open is the answer of start-up: the frame gets no focus and the
    // automation server hears nothing of this instance.
    if (!recoveredProject.IsEmpty())
        return OpenRecoveredProject(recoveredProject, recoveredScenario);
    OpenCommandLineStartupProject();
    frame->SetFocus();
    CoServerAttachApp(1);
    ClaimAutomationBus();
    return TRUE;
}

// Only the first argument selects an action and only the second can make it quiet, in any case of
// letters. So "-regserver /q" registers quietly, while "/q -regserver" answers FALSE and start-up
// goes on as usual.
BOOL CZovtestApp::HandleRegistrationSwitches()
{
    const auto& arguments = GetArguments();
    if (arguments.empty())
        return FALSE;
    const CString& first = arguments[0];
    const BOOL quiet = arguments.size() > 1 &&
                       (arguments[1].CompareNoCase("-Q") == 0 || arguments[1].CompareNoCase("/Q") == 0);
    if (first.CompareNoCase("-?") == 0 || first.CompareNoCase("/?") == 0)
        ShowUsage();
    else if (first.CompareNoCase("-REGSERVER") == 0 || first.CompareNoCase("/REGSERVER") == 0)
        RegisterServer(quiet);
    else if (first.CompareNoCase("-UNREGSERVER") == 0 || first.CompareNoCase("/UNREGSERVER") == 0)
        UnregisterServer(quiet);
    else
        return FALSE;
    return TRUE;
}

int CZovtestApp::CountRunningInstances() const
{
    return CvlAppUtils::GetNumberOfInstanceRunning(platform::CurrentProgramFile().c_str());
}

void CZovtestApp::EmptyClipboardFolder()
{
    const CString folder(vlreg::InstallFolder("ClipboardDir"));
    // The whole tree below this folder is about to be deleted, so an empty path or one the shell
    // judges too wide is left alone.
    if (folder.IsEmpty() || ZovShell::IsTooWideToEmpty(folder.str()))
        return;
    // Left as it is, a fresh clipboard need not be written again when the program closes.
    if (clipboardfile::HoldsOnlyAFreshClipboard())
        return;
    platform::DeleteTree(folder);
    // The deletion takes the folder itself as well, so it is made anew for the next clipboard
    // file.
    platform::MakeFolders(folder);
}

// The key is opened only to learn whether it exists and is closed at once. The defaults are copied
// only when it cannot be opened, so a user's existing settings are not overwritten.
BOOL CZovtestApp::OpenUserRegistry()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kVelmarProductKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegCloseKey(key);
        return TRUE;
    }
    return VlRegCopyRegistry(kVelmarProductKey, 1, 0, 0) ? TRUE : FALSE;
}

void CZovtestApp::CreateRecentFileList(bool applyClearRecent)
{
    SetRecentFileList(std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", kRecentProjects,
                                                        kRecentDisplayLength));
    m_pRecentFileList->ReadList();
    if (applyClearRecent && m_clearRecent) {
        // Removing entry 0 moves the others up, so the loop looks at position 0 each time. The
        // size is the list's fixed capacity, so the empty first entry is what ends the loop.
        while (m_pRecentFileList->GetSize() > 0 && !(*m_pRecentFileList)[0].IsEmpty())
            m_pRecentFileList->Remove(0);
        // Written at once, or the old entries would still be stored and come back with the next
        // ReadList.
        m_pRecentFileList->WriteList();
    }
}

// The frame becomes the main window only after it has loaded; until then GetMainFrame and GetShell
// give null.
BOOL CZovtestApp::CreateMainFrame()
{
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame(resources::IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    if (ZovShell* shell = frame->GetShell())
        shell->SetInstanceCounter([this] { return CountRunningInstances(); });
    m_pMainWnd = frame.release();  // the frame deletes itself when its window is destroyed
    return TRUE;
}

// Uses the frame without testing it, so it may run only after CreateMainFrame has succeeded.
void CZovtestApp::TellGridSpecLibrary()
{
    CMainFrame* frame = GetMainFrame();
    AddSTMDocTemplate(frame->m_hWnd);
    AddSSMDocTemplate(frame->m_hWnd);
    AddSMMDocTemplate(frame->m_hWnd);
    SetPropWnd(frame->GetPropertiesWnd());
}

CString CZovtestApp::HelpFileDefault() const
{
    return CString(platform::PathJoin(vlreg::InstallFolder("HelpDir"), "Velmar_CSH.htm"));
}

// Passing false leaves the help mode as it is; it does not switch HTML help off again.
void CZovtestApp::PrepareHelp(bool switchToHtmlHelp)
{
    m_helpFilePath = HelpFileDefault();
    InitHTMLHelp(m_helpFilePath.c_str());
    if (switchToHtmlHelp)
        m_htmlHelp = true;
}

// The values are the characters '1' and '0', not numbers: for the RXT edition code 3 gets '1'. The
// shell must exist by now.
void CZovtestApp::TellEditionCodes()
{
    ZovShell* shell = GetShell();
    SetCode(1, shell->IsEdition(Edition::Zov) ? '1' : '0');
    SetCode(3, shell->IsEdition(Edition::RXT) ? '1' : '0');
    SetCode(18, shell->IsEdition(Edition::Plexo) ? '1' : '0');
}

void CZovtestApp::SetStartTitle()
{
    CMainFrame* frame = GetMainFrame();
    // A project the command line opened keeps its caption in the title.
    ZovShell* shell = GetShell();
    CString caption;
    const bool projectOpen = shell->IsProjectOpen() && shell->GetProjectCaption(caption);
    // With no project open the caption passed is null, and the shell builds the title without one.
    const CString title = shell->BuildWindowTitle(projectOpen ? caption.c_str() : nullptr, nullptr);
    // Both calls are needed: the first sets the base text from which the framework rebuilds the
    // title later, the second changes what the window shows now.
    frame->SetTitleText(title.c_str());
    frame->SetWindowText(title.c_str());
    frame->UpdateWindow();
    status_write_simple("Ready");
}

// The scenario is set first because OpenProject takes only the path. The result is also StartUp's:
// if the project cannot be opened, the start counts as failed and the program ends.
BOOL CZovtestApp::OpenRecoveredProject(const CString& project, const CString& scenario)
{
    ZovShell* shell = GetShell();
    CWaitCursor wait;
    shell->SetScenarioName(scenario.c_str());
    return shell->OpenProject(project.c_str()) ? TRUE : FALSE;
}

// The project and scenario of the command line, opened or created, with its simulator file.
void CZovtestApp::OpenCommandLineStartupProject()
{
    ZovShell* shell = GetShell();
    // Project and scenario are needed together; with either one missing nothing is opened and the
    // simulator file is ignored.
    if (m_project.IsEmpty() || m_scenario.IsEmpty())
        return;
    // The choice to open or create is offered only for a project the command line named but
    // could not open: one it opened is not closed and opened again.
    const bool open = shell->IsOpenProjectPath(m_project.c_str(), m_scenario.c_str(), m_location.c_str()) ||
                      shell->OpenOrCreateAtStartup(m_project.c_str(), m_scenario.c_str(), GetMainFrame());
    if (open && !m_simulatorFile.IsEmpty())
        shell->SetSimulatorInputFile(m_simulatorFile.c_str(), 1, m_simulatorOption.c_str());
}

// Also runs after a start that stopped early, so each step here has to cope with parts that were
// never set up. The base class's exit code is used only when start-up succeeded.
int CZovtestApp::ExitInstance()
{
    CloseSplash(nullptr, 0, m_splashTimer, 0);
    CvlProject::DeleteObjectList();
    DeleteFileToDelete();
    VlRegSetProductInfo(HKEY_CURRENT_USER, nullptr, "Current Product", "");
    VlRegTerminateProduct();
    CloseExchangeAgent();
    CloseHTMLHelp();
    CoServerStopBus();
    const int exitCode = CWinApp::ExitInstance();
    return m_startupFailed ? kStartupFailedExitCode : exitCode;
}

// Tries up to five times without a pause, stops at the first success and gives up silently after
// the last failure.
void CZovtestApp::DeleteFileToDelete()
{
    if (m_fileToDelete.IsEmpty())
        return;
    for (int attempt = 0; attempt < kFileDeleteTries; ++attempt)
        if (DeleteFile(m_fileToDelete.c_str()))
            return;
}

// The range is checked before the cast, so an index of -1 gives null instead of turning into a
// huge unsigned position.
CDocTemplate* CZovtestApp::GetTemplate(int index) const
{
    return index >= 0 && index < kDocumentTemplateCount ? m_templates[static_cast<std::size_t>(index)] : nullptr;
}

CMainFrame* CZovtestApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

// Null until the main frame is in place; the start-up steps that use the result untested rely on
// running after that.
ZovShell* CZovtestApp::GetShell() const
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetShell() : nullptr;
}
