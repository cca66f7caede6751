// Registration of the automation server from the command line, and the start by another
// program. Registration keeps a record under the class-registration root naming the class id and
// writes the bus activation files; an automation start claims the bus name and builds its hidden
// main frame when a client initialises.
#include "app/mainfrm.h"
#include "app/splash.h"
#include "app/zovtest.h"

#include "automation/coserver.h"
#include "automation/coserverend.h"
#include "automation/coserverbus.h"
#include "controller/titlebar.h"
#include "imports/dialogs/zov_dlgs_startup.h"
#include "imports/error_message/errmsg.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "imports/utility/utility.h"
#include "platform/dialogservice.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/serving.h"

#include <cstdio>

namespace {

constexpr const char* kProgId = "TarvoVelmar.Application.40.0";
constexpr const char* kClassId = "{09B65999-B059-47DB-AB1D-F8EAC88BEDC6}";

// Without anyone to close a box (no display), the text goes to standard error instead of
// waiting for ever.
void ShowResult(BOOL quiet, const char* text)
{
    if (quiet)
        return;
    if (platform::BoxesReachSomeone())
        AfxMessageBox(text, MB_OK);
    else
        std::fprintf(stderr, "velmar: %s\n", text);
}

bool WriteRegistration()
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, (CString(kProgId) + "\\CLSID").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                       &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG result = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kClassId),
                                      static_cast<DWORD>(CString(kClassId).GetLength() + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool RemoveRegistration()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, kProgId, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return RegDeleteTree(HKEY_CLASSES_ROOT, kProgId) == ERROR_SUCCESS;
}

// Ends the program an automation start began, once, without waiting for anyone at a hidden
// window.
void EndProgram()
{
    CoServerEndProgram([] {
        CWnd* main = AfxGetMainWnd();
        if (main && main->m_hWnd)
            main->DestroyWindow();
        PostQuitMessage(0);
    });
}

} // namespace

void CZovtestApp::ShowUsage()
{
    ShowResult(FALSE, "Flags:\n-REGSERVER\tregister COM Server\n-UNREGSERVER\tunregister COM Server\n-Q\t\tquiet");
}

void CZovtestApp::RegisterServer(BOOL quiet)
{
    // The class records are written only once the interfaces are in place.
    const bool registered = CoServerRegisterBus(platform::CurrentProgramFile()) && WriteRegistration();
    ShowResult(quiet, registered ? "Registration succeeded." : "Failed to register type library.");
}

void CZovtestApp::UnregisterServer(BOOL quiet)
{
    const bool removed = RemoveRegistration() && CoServerUnregisterBus();
    ShowResult(quiet, removed ? "Unregistration succeeded." : "Failed to unregister type library.");
}

int CZovtestApp::StartAutomation()
{
    if (!OpenUserRegistry()) {
        AfxMessageBox("Error in setting up user registry.", MB_OK);
        return 0;
    }
    CoServerHost host;
    host.startHidden = [this](const char* productCode) { return InitAutomationSession(productCode); };
    host.lastLockReleased = [] {
        // The last client left a program nobody took over: it ends.
        CWnd* main = AfxGetMainWnd();
        if (main && main->m_hWnd && main->IsWindowVisible())
            return;
        EndProgram();
    };
    CoServerSetHost(host);
    if (!ClaimAutomationBus(true))
        return 0;
    // No window until a client's Initialize builds the hidden frame.
    platform::SetRunWithoutWindow(true);
    return 1;
}

int CZovtestApp::ClaimAutomationBus(bool endWithBus)
{
    std::string reason;
    // A program the bus started serves no one once the bus is gone: its clients went with it.
    const auto busClosed = [] {
        std::fprintf(stderr, "velmar: the session bus closed; the automation server ends\n");
        EndProgram();
    };
    if (CoServerStartBus(&reason, endWithBus ? std::function<void()>(busClosed) : std::function<void()>()))
        return 1;
    std::fprintf(stderr, "velmar: running without automation: %s\n", reason.c_str());
    return 0;
}

int CZovtestApp::InitAutomationSession(const char* productCode)
{
    const auto fail = [](int code) {
        ErrMsgDll_SetLastError(code, CoServerErrorText(code));
        return 0;
    };
    VlInitializeHKCU();
    m_productCode = productCode ? productCode : "";
    if (!VlRegInitializeProduct(m_productCode.c_str(), 0))
        return fail(kCoUnknownError);
    char projects[kInstallFolderSize] = {};
    VlRegGetInstallDir("ProjectsDir", projects, sizeof projects);
    int megabytes = kProjectsFolderMegabytes;
    // No box: a hidden program would wait for ever on a box no one sees; the client gets the error.
    if (!dir_chk_free_space(projects, megabytes, 0))
        return fail(kCoNoDiskSpace);
    // The recent list lives where the interactive start keeps it; the clear-recent switch is not
    // read in this start.
    SetRegistryKey("TarvoTech");
    CreateRecentFileList(false);
    AddDocumentTemplates(false);
    VlRegSetProductInfo(HKEY_CURRENT_USER, nullptr, "Current Product", m_productCode.c_str());
    InitTracerDLL(m_productCode.c_str());
    InitYqwDlg32DLL(m_productCode.c_str());
    if (!CreateMainFrame())
        return fail(kCoUnknownError);
    CMainFrame* frame = GetMainFrame();
    ZovShell* shell = frame->GetShell();
    TellGridSpecLibrary();
    PrepareHelp(false);
    TellEditionCodes();
    ArmTimedBackup();
    shell->CreatePalettes();
    shell->CreateCapitalBasisView();
    SetStartTitle();
    // The program path of the shell helper is this program's own file, settled when first used.
    SetSplashProductTitle(TitleBarText());
    frame->InitWorkspaceManager();
    frame->ShowWithSavedState(0, SW_HIDE);
    frame->DockControlBars();
    CoServerAttachSession(productCode, frame->GetSafeHwnd(), shell);
    return 1;
}
