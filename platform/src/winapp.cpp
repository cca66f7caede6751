// The application object, its event loop and the program's entry.
#include "platform/winapp.h"
#include "platform/serving.h"

#include "platform/dialogservice.h"
#include "platform/doctemplate.h"
#include "platform/recentfilelist.h"
#include "platform/testscript.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/src/wnd_qt.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_UPDATE_COMMAND_UI(CWinApp::kFirstRecentFileCommand, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

namespace {

// Set by the CWinApp constructor, so the application object must exist before AfxWinMain runs.
CWinApp* g_currentApp = nullptr;

// One day in milliseconds (24 * 60 * 60 * 1000), which also fits the int the timer is given.
constexpr long kLongestAutoClose = 86400000L;

// Posts WM_CLOSE to the main window after VELMAR_AUTOCLOSE_MS milliseconds, when set.
void ArmAutoClose()
{
    const char* value = std::getenv("VELMAR_AUTOCLOSE_MS");
    if (!value || !*value)
        return;
    char* end = nullptr;
    const long ms = std::strtol(value, &end, 10);
    // The whole value must be a number in range: "5000" arms the timer, while "5000ms" and "0" are
    // ignored.
    if (*end != '\0' || ms < 1 || ms > kLongestAutoClose)
        return;
    // The main window is looked up when the time is over, not now, since it may have changed or
    // gone; without one the loop is told to quit.
    QTimer::singleShot(static_cast<int>(ms), QCoreApplication::instance(), [] {
        if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
            main->PostMessage(WM_CLOSE);
        else
            PostQuitMessage(0);
    });
}

// Only an argument with a space is put in quotes; quotes already inside it are not escaped.
CString Quoted(const char* argument)
{
    const CString text(argument);
    return text.Find(' ') >= 0 ? CString("\"") + text + "\"" : text;
}

} // namespace

BOOL CWinThread::InitInstance()
{
    return TRUE;
}

int CWinThread::ExitInstance()
{
    return platform::LastQuitCode();
}

namespace {
// When set, Run keeps its loop going although there is no main window.
bool g_runWithoutWindow = false;
}

void platform::SetRunWithoutWindow(bool on)
{
    g_runWithoutWindow = on;
}

bool platform::RunsWithoutWindow()
{
    return g_runWithoutWindow;
}

// Without a GUI application there is no loop, and the result comes straight from ExitInstance.
int CWinThread::Run()
{
    if (platform::HasGuiApplication()) {
        // Closing the last window must not end the loop by itself; a quit message does that.
        QApplication::setQuitOnLastWindowClosed(false);
        // A program that made no main window has nothing to wait for.
        if (!m_pMainWnd && !platform::RunsWithoutWindow())
            PostQuitMessage(0);
        ArmAutoClose();
        platform::RunMainLoop();
    }
    return ExitInstance();
}

// Offers the message to its target window and then to each parent in turn, until one takes it.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg)
        return FALSE;
    for (CWnd* wnd = platform::LookupWindow(pMsg->hwnd); wnd;) {
        // Read the parent first: the window may be destroyed by its own pre-translation.
        const HWND parent = wnd->WndImpl().parent;
        if (wnd->PreTranslateMessage(pMsg))
            return TRUE;
        // Found by handle after the call rather than kept as a pointer, since the parent may have
        // been destroyed too.
        wnd = platform::LookupWindow(parent);
    }
    return FALSE;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strGivenAppName(lpszAppName)
{
    g_currentApp = this;
    UpdateAppName();
}

CWinApp::~CWinApp()
{
    // An application object made later may have taken the place, and then it stays.
    if (g_currentApp == this)
        g_currentApp = nullptr;
}

// Keeps the arguments twice, without the program's name: as given in m_arguments, and joined in
// m_strCmdLine. The arguments a b (one argument) and c become "a b" c there.
void CWinApp::SetCommandLine(int argc, char** argv)
{
    m_arguments.clear();
    m_strCmdLine.Empty();
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        m_arguments.emplace_back(argv[i]);
        if (i > 1)
            m_strCmdLine += ' ';
        m_strCmdLine += Quoted(argv[i]);
    }
    // Taken once the string is complete, since appending may move its buffer.
    m_lpCmdLine = m_strCmdLine.c_str();
    // Must come before UpdateAppName, which falls back on this name.
    m_strExeName = CString(platform::BaseNameOf(argc > 0 && argv ? argv[0] : nullptr));
    m_pszExeName = m_strExeName.c_str();
    UpdateAppName();
}

// The name given to the constructor wins, then the title from the string resources, then the
// executable's name, which is empty until SetCommandLine has run.
void CWinApp::UpdateAppName()
{
    CString title;
    if (!m_strGivenAppName.IsEmpty())
        m_strAppName = m_strGivenAppName;
    else if (AfxLoadString(AFX_IDS_APP_TITLE, title) && !title.IsEmpty())
        m_strAppName = title;
    else
        m_strAppName = m_strExeName;
    // Points into m_strAppName, so it has to be renewed after each assignment.
    m_pszAppName = m_strAppName.c_str();
}

BOOL CWinApp::InitApplication()
{
    UpdateAppName();
    return TRUE;
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    CWnd* owner = AfxGetMainWnd();
    platform::MessageBoxRequest request;
    request.owner = owner ? owner->m_hWnd : nullptr;
    request.text = lpszPrompt;
    request.caption = AfxGetAppName();
    request.type = nType;
    request.helpId = nIDPrompt;
    return platform::ShowMessageBox(request);
}

BOOL CWinApp::SaveAllModified()
{
    return TRUE;
}

void CWinApp::WinHelp(DWORD, UINT) {}

CWinApp* AfxGetApp()
{
    return g_currentApp;
}

// Gives an empty string, not null, when there is no application or it has no name yet.
LPCTSTR AfxGetAppName()
{
    return g_currentApp && g_currentApp->m_pszAppName ? g_currentApp->m_pszAppName : "";
}

CWnd* AfxGetMainWnd()
{
    return g_currentApp ? g_currentApp->GetMainWnd() : nullptr;
}

// Runs the program: the GUI application first, then the command line, the initialisation and the
// loop. Without an application object it returns -1.
int AfxWinMain(int argc, char** argv)
{
    static int storedArgc = 0;
    // QApplication keeps a reference to the count for as long as it lives, so it gets a static
    // copy.
    storedArgc = argc;
    platform::GuiApplication gui(storedArgc, argv);
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->SetCommandLine(argc, argv);
    // A script is prepared before the program initialises, but started only if that succeeds.
    std::unique_ptr<platform::TestScript> script = platform::TestScript::FromEnvironment();
    if (script)
        script->Prepare();

    int exitCode = 0;
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        // Destroying the window may have posted a quit, which has no loop to end here; the exit
        // code comes from ExitInstance.
        platform::DiscardPendingQuit();
        exitCode = app->ExitInstance();
    } else {
        if (script)
            script->Start();
        exitCode = app->Run();
    }
    // Windows still open when the loop ended go before the application object does.
    if (CWnd* main = app->m_pMainWnd; main && main->m_hWnd)
        main->DestroyWindow();
    return exitCode;
}

namespace platform {

namespace {

// A machine without a display still runs the program (its registration, a server the bus
// starts): its windows are then made off screen instead of the start failing. A user who started
// it by hand is told why no window appears.
void UseOffscreenWithoutDisplay()
{
    // Any one of these being set leaves the choice of platform to Qt.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::fputs("velmar: no display is set (DISPLAY, WAYLAND_DISPLAY); running without windows.\n", stderr);
}

} // namespace

struct GuiApplication::Impl
{
    // Stays null when an application already existed, so only one made here is destroyed with this
    // object.
    std::unique_ptr<QApplication> owned;
};

GuiApplication::GuiApplication(int& argc, char** argv) : m_impl(std::make_unique<Impl>())
{
    if (!QCoreApplication::instance()) {
        UseOffscreenWithoutDisplay();
        m_impl->owned = std::make_unique<QApplication>(argc, argv);
    }
    if (HasGuiApplication())
        QApplication::setQuitOnLastWindowClosed(false);
}

GuiApplication::~GuiApplication() = default;

void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    UseOffscreenWithoutDisplay();
    // Static, because QApplication goes on using the count and the arguments after its constructor
    // returns.
    static int argc = 1;
    static char name[] = "velmar";
    static char* argv[] = {name, nullptr};
    // Kept reachable through the static pointer for the rest of the process.
    static QApplication* application = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    (void)application;
}

bool HasGuiApplication()
{
    // A plain QCoreApplication, which can show no widgets, does not count.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace platform
