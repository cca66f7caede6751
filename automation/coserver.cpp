// The server state, its error table and the application lock.
#include "automation/coserver.h"

#include "controller/zovshell.h"
#include "imports/error_message/errmsg.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <algorithm>
#include <utility>

namespace {

// The default values describe a program that is not attached and has no host; CoServerReset relies
// on them when it assigns a fresh object.
struct ServerState
{
    int attached = 0;
    CString productCode;
    HWND mainWindow = nullptr;
    ZovShell* shell = nullptr;
    CoServerHost host;
    int locks = 0;
    int userControl = 0;
    bool ending = false;
};

// Built on first use, so code that runs during static initialisation can call it whatever the
// order of the files.
ServerState& State()
{
    static ServerState state;
    return state;
}

} // namespace

const std::vector<CoServerError>& CoServerErrorTable()
{
    static const std::vector<CoServerError> table = {
        {kCoUnknownError, "Tarvo Velmar unknown error."},
        {kCoMapNoBlock, "Mapping: no simulation block is selected to be mapped."},
        {kCoMapFailed, "Mapping: failed."},
        {kCoEvaluationFailed, "Evaluation: failed."},
        {kCoAnotherProjectOpen, "Another project is open."},
        {kCoProjectLocked, "The project is locked."},
        {kCoProjectMissing, "The project does not exist."},
        {kCoCannotReplace, "Can not replace existing project."},
        {kCoInvalidArguments, "Invalid arguments."},
        {kCoNoProjectOpen, "No project is currently open."},
        {kCoXmlCreateFailed, "Failed to create XML output file."},
        {kCoXmlTranslateFailed, "Failed to translate XML output file."},
        {kCoProjectClosed, "The project is closed."},
        {kCoNoMemory, "Not enough memory."},
        {kCoNoDiskSpace, "Not enough disk space."},
        {kCoTemplateFailed, "Failed to create a new project from the template."},
        {kCoNotInitialized, "Velmar COM Server has not been initialized."},
        {kCoBadUnits, "UOM must be either 0(IP) or 1(Metric)."},
        {kCoTypeMismatch, "Type Mismatch in Parameter."},
        {kCoOnlyZov, "Only ZOV is supported."},
        {kCoNoZovEdition, "An Tarvo Velmar product is already running, It does not support ZOV."},
        {kCoInvalidProject, "Invalid project."},
        {kCoInvalidComponent, "Invalid Velmar equipment name or reference number."},
    };
    return table;
}

const char* CoServerErrorText(int code)
{
    for (const CoServerError& error : CoServerErrorTable())
        if (error.code == code)
            return error.text;
    return "";
}

void CoServerRequireOut(const void* out)
{
    if (!out)
        CoServerRaise(kCoInvalidArguments);
}

void CoServerRaise(int code)
{
    // Goes through the error record, so the server's own errors and those recorded by other parts
    // leave by the same path.
    ErrMsgDll_SetLastError(code, CoServerErrorText(code));
    CoServerThrowLastError();
}

void CoServerThrowLastError()
{
    CString text;
    const int code = ErrMsgDll_GetLastError(text);
    // Longer texts are cut: 600 characters become the first 511.
    if (text.GetLength() > 511)
        text = text.Left(511);
    // The exception's code has 16 bits. The server's codes fit, so 20485 stays 20485, but a code
    // of 70000 would arrive as 4464.
    AfxThrowOleDispatchException(static_cast<WORD>(code & 0xFFFF), text.c_str(), 0);
}

// Only folders exactly depth levels down are added. From A with depth 2, A/x/1 is listed, but
// neither A/x nor a branch that stops there.
void CoServerListDirectories(const char* path, int depth, std::vector<CString>& list)
{
    if (!path || !*path || depth < 0)
        return;
    if (depth == 0) {
        list.emplace_back(path);
        return;
    }
    std::vector<std::string> folders = platform::ListFolder(path, "*", platform::ListKind::Folders);
    std::sort(folders.begin(), folders.end());
    // Following "." or ".." would list the folder itself or its parent as if it were a child.
    for (const std::string& name : folders)
        if (name != "." && name != "..")
            CoServerListDirectories(platform::PathJoin(path, name).c_str(), depth - 1, list);
}

void CoServerAttachApp(int interactive)
{
    ServerState& state = State();
    state.attached = interactive;
    // Zero-filled, so the code reads as empty if the call writes nothing.
    char productCode[256] = {};
    VlRegGetProductName(productCode, sizeof productCode);
    state.productCode = productCode;
    CWnd* main = AfxGetMainWnd();
    state.mainWindow = main ? main->GetSafeHwnd() : nullptr;
    state.shell = ZovShell::FromMainWindow();
    // A program a user started stays when the clients leave.
    state.userControl = interactive;
}

int CoServerIsAttached()
{
    return State().attached;
}

const CString& CoServerProductCode()
{
    return State().productCode;
}

ZovShell* CoServerShell()
{
    return State().shell;
}

HWND CoServerMainWindow()
{
    return State().mainWindow;
}

// Leaves userControl alone, unlike CoServerAttachApp, so after a hidden start the last unlock can
// end the program.
void CoServerAttachSession(const char* productCode, HWND mainWindow, ZovShell* shell)
{
    ServerState& state = State();
    state.attached = 1;
    state.productCode = productCode ? productCode : "";
    state.mainWindow = mainWindow;
    state.shell = shell;
}

void CoServerSetHost(CoServerHost host)
{
    State().host = std::move(host);
}

void CoServerReset()
{
    // The lock count goes to 0 as well, even if objects are still alive; the test in
    // CoServerUnlockApp keeps their later unlocks from taking it below 0.
    State() = ServerState{};
}

int CoServerStartHidden(const char* productCode)
{
    const CoServerHost& host = State().host;
    // Calling an empty std::function would throw, so a missing host is reported as an ordinary
    // failure.
    if (!host.startHidden) {
        ErrMsgDll_SetLastError(kCoUnknownError, CoServerErrorText(kCoUnknownError));
        return 0;
    }
    return host.startHidden(productCode);
}

void CoServerLockApp()
{
    ++State().locks;
}

void CoServerUnlockApp()
{
    ServerState& state = State();
    // The count drops before user control is tested, so it stays right in both cases. Going from 2
    // to 1 does nothing; from 1 to 0 calls the host, unless a user has control.
    if (state.locks > 0 && --state.locks == 0 && !state.userControl && state.host.lastLockReleased)
        state.host.lastLockReleased();
}

int CoServerLockCount()
{
    return State().locks;
}

bool CoServerBeginEnding()
{
    // exchange returns the old value: the first call finds false and answers true, later calls
    // find true and answer false.
    return !std::exchange(State().ending, true);
}

void CoServerSetUserControl(int flag)
{
    // Clearing the flag when no locks are held ends nothing by itself; only an unlock that reaches
    // 0 calls the host.
    State().userControl = flag;
}

int CoServerUserControl()
{
    return State().userControl;
}
