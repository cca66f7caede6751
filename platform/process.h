// Starting other programs, never through a shell: a program and its argument vector, with or
// without waiting for it, and the Win32-shaped calls the system's code makes (CreateProcess,
// WinExec, ShellExecute, WaitForSingleObject). Also the count of running instances of a program.
#pragma once

#include "platform/paths.h"
#include "platform/wintypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Whether nobody is at this program: a scripted user drives it (VELMAR_TEST_SCRIPT) or it closes
// itself after a set time (VELMAR_AUTOCLOSE_MS).
bool RunsUnattended();

struct ProcessOptions
{
    // A path (relative paths are taken from the current folder) or a bare name looked up in
    // PATH. A name ending in ".exe" that is not found is looked up again without it.
    std::string program;
    std::vector<std::string> arguments; // after the program name
    std::string workingFolder;          // empty: the current folder
    // Variables set for the program, on top of this process's environment unless
    // inheritEnvironment is false (then they are its whole environment).
    std::vector<std::pair<std::string, std::string>> environment;
    bool inheritEnvironment = true;
    // A child that starts a session of its own, as a detached program does, so that it and the
    // programs it starts outlive this process's terminal.
    bool ownSession = false;
};

// A started program that is a child of this process. While this program runs without a person
// at it (VELMAR_TEST_SCRIPT or VELMAR_AUTOCLOSE_MS set), its children end with it: those still
// running at exit are ended and reaped, and the kernel ends them should it die first. Otherwise a
// child may outlive it, as a viewer the user opened stays open.
class ChildProcess
{
public:
    // Starts the program; null when it could not be started (reason in *error when given:
    // "program not found", not executable, missing working folder ...).
    static std::unique_ptr<ChildProcess> Start(const ProcessOptions& options, std::string* error = nullptr);

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child still running is left running; it is reaped later so it leaves no zombie.
    ~ChildProcess();

    int Pid() const { return m_pid; }
    // Waits for the end and answers the exit code (128 + the signal number when a signal ended it).
    int Wait();
    // Waits at most ms milliseconds; the exit code, or nothing while it still runs.
    std::optional<int> WaitFor(unsigned ms);
    bool HasEnded();

private:
    explicit ChildProcess(int pid) : m_pid(pid) {}

    int m_pid = -1;
    std::optional<int> m_exitCode;
};

// Starts the program and waits for it; the exit code, or nothing when it could not start.
std::optional<int> RunAndWait(const ProcessOptions& options, std::string* error = nullptr);
// Starts the program without waiting and without keeping it as a child.
bool StartDetached(const ProcessOptions& options, std::string* error = nullptr);
// Opens a file or URL with the desktop's default program (the program in VELMAR_OPENER when
// that variable is set, else xdg-open), detached.
bool OpenWithDesktop(PathText fileOrUrl, std::string* error = nullptr);
// Opens a file or URL as OpenWithDesktop does and tells when it could not be shown: onFailure
// runs at once when the opener cannot start, or later from the event loop when the opener ends
// with a failure within its first minute (as xdg-open does when the desktop has no program for
// the address). An opener still running then is taken to show it. Answers whether it started.
bool OpenWithDesktopReportingFailure(PathText fileOrUrl, std::function<void()> onFailure);
// Tests: how many started openers are still watched for a failure.
int WatchedOpenerCount();
// The program OpenWithDesktop would open files of this name's type with: the program named by
// VELMAR_OPENER when that variable is set (empty when it names no program this user may run),
// else the desktop's default application for the type the extension gives; empty when the
// desktop has none.
std::string DesktopProgramFor(PathText fileName);

// An environment as exec takes it ("NAME=value" each): this process's variables with those in
// set replaced, then set's (set's alone when inherit is false).
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& set,
                                         bool inherit = true);
// The texts' pointers, ended by a null one, as exec and posix_spawn take an argument or
// environment vector; valid while texts lives unchanged.
std::vector<char*> ExecPointers(std::vector<std::string>& texts);

// The full path of the program to run for name, as ProcessOptions::program describes; empty
// when there is none that this user may execute.
std::string FindProgram(std::string_view name);

// Splits a command-line text into arguments by the rules of the older platform: blanks and
// tabs separate; double quotes group (and "" inside quotes is one quote); backslashes are
// literal except before a quote, where 2n backslashes give n and the quote groups, and 2n+1
// give n and a literal quote. The first argument (the program) ends at the first blank outside
// quotes, and backslashes in it are always literal.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The program file of this process.
std::string CurrentProgramFile();

// The path of a companion program: the file of that name in the folder of this process's
// program file (or in the folder VELMAR_COMPANION_DIR names, when set), whether or not it
// exists there.
std::string CompanionProgram(std::string_view name);
// How many instances of the given program file this user runs. Instances count through lock
// files in the user's runtime folder: asking for the program file of this process announces
// this process as one of them, for as long as it runs. Without a private runtime folder, the
// processes of the system that run the file are counted instead.
int CountRunningInstances(PathText programFile);

} // namespace platform

// ---- Win32-shaped calls ----

struct STARTUPINFO
{
    DWORD cb = sizeof(STARTUPINFO);
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
};

struct PROCESS_INFORMATION
{
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr; // always null: threads of other programs are not handed out
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};

constexpr DWORD STARTF_USESHOWWINDOW = 0x1;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD STILL_ACTIVE = 259;

// Starts a program from a command-line text (split by platform::SplitCommandLine; with
// applicationName given, that is the program and commandLine is the whole argument list
// including the program's own name). A Windows-style program path ("C:\tools\x.exe") is made
// native. Security records, handle inheritance, creation flags and the start-up record are
// accepted and ignored; environment is null (this process's environment is passed on) or a
// block "NAME=value\0...\0\0" that is the program's whole environment. On success
// processInfo->hProcess must be closed with CloseHandle.
BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPVOID processAttributes, LPVOID threadAttributes,
                   BOOL inheritHandles, DWORD creationFlags, LPVOID environment, LPCSTR currentDirectory,
                   STARTUPINFO* startupInfo, PROCESS_INFORMATION* processInfo);

// Waits for a process handle: WAIT_OBJECT_0 when it ended, WAIT_TIMEOUT, or WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// STILL_ACTIVE while the process runs, else its exit code.
BOOL GetExitCodeProcess(HANDLE handle, DWORD* exitCode);
// Releases a process handle; the process itself keeps running.
BOOL CloseHandle(HANDLE handle);

// Starts a program from a command-line text without waiting. Answers a value above 31 on
// success, 2 when the program was not found, 0 on other failures.
UINT WinExec(LPCSTR commandLine, UINT showCommand);

// Only the "open" operation (or none) of a file or URL: opens it with the desktop's default
// program, detached. A relative file is taken from directory when given. Parameters are not
// passed on. Answers a value above 32 on success; 2 when the file does not exist; 31 for
// another operation; 0 when the opener could not start.
INT_PTR ShellExecute(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showCommand);
