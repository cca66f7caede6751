// The Win32-shaped process calls over platform::ChildProcess: command-line texts are split into
// arguments here and never handed to a shell.
#include "platform/process.h"
#include "platform/files.h"
#include "handle_table.h"

#include <cstring>
#include <strings.h>

namespace {

// CreateProcess puts children in, the wait and exit code calls look them up by handle, and
// CloseHandle takes them out.
platform::detail::HandleTable<platform::ChildProcess>& processes()
{
    static platform::detail::HandleTable<platform::ChildProcess> table;
    return table;
}

// Program paths in stored settings may still be written "C:\tools\x.exe".
std::string nativeProgram(const std::string& program)
{
    // Other names pass unchanged, so a bare "tool" still reaches the PATH search of FindProgram.
    const bool windowsStyle = program.find('\\') != std::string::npos ||
                              (program.size() >= 2 && program[1] == ':');
    return windowsStyle ? platform::NativePath(program) : program;
}

// The program and arguments of a command-line text; false when it names no program.
bool optionsFromCommandLine(LPCSTR applicationName, LPCSTR commandLine, platform::ProcessOptions& options)
{
    // The first word is taken as the program name even when applicationName overrides it:
    // "/bin/tool" with the text "tool -v x" runs /bin/tool with the arguments -v and x.
    std::vector<std::string> words = platform::SplitCommandLine(commandLine ? commandLine : "");
    if (applicationName && *applicationName) {
        options.program = nativeProgram(applicationName);
    } else if (!words.empty()) {
        options.program = nativeProgram(words.front());
    } else {
        return false;
    }
    if (!words.empty())
        options.arguments.assign(words.begin() + 1, words.end());
    return true;
}

// Reads a "NAME=value\0...\0\0" block, at most 1 MiB of it.
std::vector<std::pair<std::string, std::string>> parseEnvironmentBlock(const char* block)
{
    std::vector<std::pair<std::string, std::string>> variables;
    constexpr std::size_t limit = 1u << 20;
    std::size_t used = 0;
    while (*block && used < limit) {
        const std::size_t length = strnlen(block, limit - used);
        const std::string_view entry(block, length);
        // Only the first equals sign separates, so "A=b=c" sets A to "b=c".
        const std::size_t equals = entry.find('=');
        // Names starting with '=' are the older platform's hidden per-drive folders: dropped.
        if (equals != std::string_view::npos && equals > 0)
            variables.emplace_back(std::string(entry.substr(0, equals)), std::string(entry.substr(equals + 1)));
        // The extra one steps over the entry's closing zero, onto the next entry or the second
        // zero that ends the block.
        block += length + 1;
        used += length + 1;
    }
    return variables;
}

// 2 when the program of options cannot be found, else the given code.
DWORD startFailureCode(const platform::ProcessOptions& options, DWORD otherwise)
{
    // Start answers only null on failure, so the search is repeated here to tell a missing program
    // from other reasons.
    return platform::FindProgram(options.program).empty() ? 2 : otherwise;
}

} // namespace

BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPVOID, LPVOID, BOOL, DWORD, LPVOID environment,
                   LPCSTR currentDirectory, STARTUPINFO*, PROCESS_INFORMATION* processInfo)
{
    platform::ProcessOptions options;
    if (!processInfo || !optionsFromCommandLine(applicationName, commandLine, options)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (currentDirectory && *currentDirectory)
        options.workingFolder = currentDirectory;
    if (environment) {
        // A given block replaces the environment as a whole: without inheriting, the child sees
        // only these variables.
        options.environment = parseEnvironmentBlock(static_cast<const char*>(environment));
        options.inheritEnvironment = false;
    }
    // Start returns once the child has become the program or failed to, so a failed exec is
    // reported here and not as exit code 127.
    std::unique_ptr<platform::ChildProcess> child = platform::ChildProcess::Start(options);
    if (!child) {
        SetLastError(startFailureCode(options, ERROR_PATH_NOT_FOUND));
        return FALSE;
    }
    *processInfo = PROCESS_INFORMATION();
    // The process id has to be read before the move below, which leaves child empty.
    processInfo->dwProcessId = static_cast<DWORD>(child->Pid());
    processInfo->hProcess = processes().Add(std::move(child));
    SetLastError(0);
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    platform::ChildProcess* child = processes().Find(handle);
    if (!child) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    if (milliseconds == INFINITE) {
        child->Wait();
        return WAIT_OBJECT_0;
    }
    // WaitFor answers an optional, so a child that ended with code 0 still counts as ended; only a
    // timeout leaves it empty. With 0 milliseconds it looks once and does not sleep.
    return child->WaitFor(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

// Wait cannot block here, because HasEnded has already stored the exit code. A child ended by
// signal 9 reports 137.
BOOL GetExitCodeProcess(HANDLE handle, DWORD* exitCode)
{
    platform::ChildProcess* child = processes().Find(handle);
    if (!child || !exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *exitCode = child->HasEnded() ? static_cast<DWORD>(child->Wait()) : STILL_ACTIVE;
    return TRUE;
}

// Closing a handle does not stop the program: the destructor of ChildProcess only notes a child
// that is still running, to be reaped when a later program starts.
BOOL CloseHandle(HANDLE handle)
{
    if (processes().Remove(handle))
        return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Follows the Win32 convention that a result above 31 means success. The program is started
// detached, so there is no handle to wait on or close.
UINT WinExec(LPCSTR commandLine, UINT)
{
    platform::ProcessOptions options;
    if (!optionsFromCommandLine(nullptr, commandLine, options))
        return 0;
    if (platform::StartDetached(options))
        return 33;
    return startFailureCode(options, 0);
}

INT_PTR ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR directory, int)
{
    // A null or empty operation counts as "open".
    if (operation && *operation && ::strcasecmp(operation, "open") != 0)
        return 31; // no program is associated with that operation
    if (!file || !*file)
        return 2;
    std::string target = file;
    // Addresses skip the path conversion and the existence check below; "mailto:" is tested
    // separately because it has no "://".
    const bool isUrl = target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
    if (!isUrl) {
        target = nativeProgram(target);
        // Runs after the conversion, so that a path with a drive letter is judged in its native
        // form. Without a directory, a relative name is checked as it stands.
        if (target.front() != '/' && directory && *directory)
            target = platform::PathJoin(directory, target);
        if (!platform::FileExists(target) && !platform::FolderExists(target))
            return 2;
    }
    // Callers of ShellExecute take a result above 32 as success.
    return platform::OpenWithDesktop(target) ? 42 : 0;
}
