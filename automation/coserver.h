// The automation server's process-wide state: whether the program runs with a main window the
// server may use, its product code and controller; the table of the server's error codes; the
// raising of the last recorded error; the application lock that keeps an automation-started
// program alive while clients hold objects.
#pragma once

#include "platform/cstring.h"
#include "platform/dispatch.h"
#include "platform/wintypes.h"

#include <functional>
#include <vector>

class ZovShell;

// The server's error codes.
enum CoServerCode : int
{
    kCoUnknownError = 4096,
    kCoMapNoBlock = 8192,
    kCoMapFailed = 8193,
    kCoEvaluationFailed = 16384,
    kCoAnotherProjectOpen = 20480,
    kCoProjectLocked = 20481,
    kCoProjectMissing = 20482,
    kCoCannotReplace = 20484,
    kCoInvalidArguments = 20485,
    kCoNoProjectOpen = 20486,
    kCoXmlCreateFailed = 20487,
    kCoXmlTranslateFailed = 20488,
    kCoProjectClosed = 20489,
    kCoNoMemory = 20496,
    kCoNoDiskSpace = 20497,
    kCoTemplateFailed = 20500,
    kCoNotInitialized = 24576,
    kCoBadUnits = 24577,
    kCoTypeMismatch = 24578,
    kCoOnlyZov = 24579,
    kCoNoZovEdition = 24580,
    kCoInvalidProject = 24581,
    kCoInvalidComponent = 24582,
};

struct CoServerError
{
    int code;
    const char* text;
};
// The 23 codes with their texts, in code order.
const std::vector<CoServerError>& CoServerErrorTable();
// The text of a code; empty for a code not in the table.
const char* CoServerErrorText(int code);
// The text the server gives for refusing to delete the open scenario.
constexpr const char* kCoOpenScenarioText = "The project is currently open.";

// 20485 for a null out pointer.
void CoServerRequireOut(const void* out);

// Records the code with its table text and raises it.
[[noreturn]] void CoServerRaise(int code);
// Raises the error service's last error as a dispatch exception (code and text).
[[noreturn]] void CoServerThrowLastError();

// Appends the folders depth levels below path (path itself for depth 0), names sorted at every
// level so that lists are stable.
void CoServerListDirectories(const char* path, int depth, std::vector<CString>& list);

// Called at the end of an interactive start (1): the program has a main window the server uses.
void CoServerAttachApp(int interactive);
int CoServerIsAttached();
const CString& CoServerProductCode();
ZovShell* CoServerShell();
HWND CoServerMainWindow();
// Records a successful hidden start: attached, the product code, main window and controller.
void CoServerAttachSession(const char* productCode, HWND mainWindow, ZovShell* shell);

// The program side of the server, filled by the application (and by tests).
struct CoServerHost
{
    // The hidden start-up for the product code: 1 after it attached a session, else 0 with the
    // error recorded.
    std::function<int(const char* productCode)> startHidden;
    // Called when the last application lock goes while no user controls the program.
    std::function<void()> lastLockReleased;
};
void CoServerSetHost(CoServerHost host);
// Runs the host's hidden start-up; without a host records 4096 and answers 0.
int CoServerStartHidden(const char* productCode);
// Forgets the state and host (tests).
void CoServerReset();

// Every automation object holds a lock for its life.
void CoServerLockApp();
void CoServerUnlockApp();
int CoServerLockCount();
// Marks the start of the program's ending: true the first time only (until CoServerReset).
bool CoServerBeginEnding();
// A user took control of the shown window: the last lock no longer ends the program.
void CoServerSetUserControl(int flag);
int CoServerUserControl();
