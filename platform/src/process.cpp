// Starting programs with clone or fork and execve (no shell), waiting for them and reaping the ones
// nobody waits for.
#include "platform/process.h"
#include "platform/files.h"
#include "platform/systime.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Everything the new process needs, made before it starts: the new process may only make
// calls that are safe in a copy of a process with several threads.
struct PreparedStart
{
    std::string programPath;
    std::string workingFolder;
    std::vector<std::string> argumentTexts;
    std::vector<std::string> environmentTexts;
    std::vector<char*> argv;
    std::vector<char*> envp;
    bool ownSession = false;
    // The child ends with this process (endChildrenOfProgram); parent is this process.
    bool endsWithProgram = false;
    pid_t parent = 0;
};

void setError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

// The prepared program could not be started for the reason of the error number.
void setStartError(std::string* error, const PreparedStart& start, int code)
{
    setError(error, std::string("cannot start ") + start.programPath + ": " + std::strerror(code));
}

bool prepare(const platform::ProcessOptions& options, PreparedStart& start, std::string* error)
{
    if (options.program.empty()) {
        setError(error, "no program given");
        return false;
    }
    start.programPath = platform::FindProgram(options.program);
    if (start.programPath.empty()) {
        setError(error, "program not found: " + options.program);
        return false;
    }
    if (!options.workingFolder.empty() && !platform::FolderExists(options.workingFolder)) {
        setError(error, "working folder not found: " + options.workingFolder);
        return false;
    }
    start.workingFolder = options.workingFolder;
    start.ownSession = options.ownSession;
    start.argumentTexts.push_back(options.program);
    start.argumentTexts.insert(start.argumentTexts.end(), options.arguments.begin(), options.arguments.end());
    start.environmentTexts = platform::EnvironmentWith(options.environment, options.inheritEnvironment);
    start.argv = platform::ExecPointers(start.argumentTexts);
    start.envp = platform::ExecPointers(start.environmentTexts);
    return true;
}

// The signals a program expects, and its end with this process when asked for. Made in the new
// process before it becomes the program: system calls only.
__attribute__((no_sanitize("address", "undefined"))) void prepareSignalsAndParent(const PreparedStart& start)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ignored signals stay ignored across exec; the program should get the usual behaviour.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    if (start.endsWithProgram) {
        // Should the program die without its exit handlers running (a crash, a kill), the kernel
        // ends the child; a parent gone before this call leaves the child to end itself.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != start.parent)
            _exit(0);
    }
}

// Runs in the new, forked process: sets it up and replaces it with the program. On failure the
// errno goes to the parent through reportFd.
[[noreturn]] void becomeProgram(const PreparedStart& start, int reportFd)
{
    prepareSignalsAndParent(start);
    if (start.workingFolder.empty() || chdir(start.workingFolder.c_str()) == 0)
        execve(start.programPath.c_str(), start.argv.data(), start.envp.data());
    const int code = errno;
    [[maybe_unused]] const ssize_t written = write(reportFd, &code, sizeof code);
    _exit(127);
}

pid_t waitRetrying(pid_t pid, int& status, int flags)
{
    pid_t result;
    do {
        result = waitpid(pid, &status, flags);
    } while (result < 0 && errno == EINTR);
    return result;
}

// The exit code of a wait status: 128 + the signal number when a signal ended the program.
int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

int waitForPid(pid_t pid)
{
    int status = 0;
    return waitRetrying(pid, status, 0) > 0 ? exitCodeOf(status) : -1;
}

// What the new process is given while it shares this one's memory: plain pointers made before
// the start, and a place for the reason it could not become the program.
struct SharedStart
{
    const PreparedStart* start = nullptr;
    const char* programPath = nullptr;
    const char* workingFolder = nullptr;   // null: stay in this process's folder
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    int failure = 0;
};

// Runs in the new process while it still shares this process's memory and this thread waits:
// it may only make system calls and write its own stack and SharedStart. A handler of this
// process must not run in it, so every signal that has one is set back to the default before
// the signals (blocked by the parent around the start) are let through.
__attribute__((no_sanitize("address", "undefined"))) int becomeProgramSharingMemory(void* argument)
{
    auto* shared = static_cast<SharedStart*>(argument);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN && action.sa_handler != SIG_DFL) {
            action.sa_handler = SIG_DFL;
            action.sa_flags = 0;
            sigaction(signal, &action, nullptr);
        }
    }
    if (shared->start->ownSession)
        setsid();
    prepareSignalsAndParent(*shared->start);
    if (!shared->workingFolder || chdir(shared->workingFolder) == 0)
        execve(shared->programPath, shared->argv, shared->envp);
    shared->failure = errno;
    _exit(127);
}

// Starts the prepared program as a child this process waits for. The child shares this
// process's memory until it has become the program (a vfork-style start): nothing of a large
// process is copied for it, and this thread goes on as soon as the program runs.
pid_t launchSharingMemory(const PreparedStart& start, std::string* error)
{
    constexpr std::size_t kChildStackBytes = 64 * 1024;
    std::vector<char> stack(kChildStackBytes);
    SharedStart shared{&start, start.programPath.c_str(),
                       start.workingFolder.empty() ? nullptr : start.workingFolder.c_str(), start.argv.data(),
                       start.envp.data(), 0};
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = clone(becomeProgramSharingMemory, stack.data() + stack.size(), CLONE_VM | CLONE_VFORK | SIGCHLD,
                            &shared);
    const int cloneErrno = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    const int failure = pid < 0 ? cloneErrno : shared.failure;
    if (failure != 0) {
        if (pid > 0)
            waitForPid(pid);
        setStartError(error, start, failure);
        return -1;
    }
    return pid;
}

// Starts the prepared program as a grandchild that this process never waits for: the child
// that starts it ends at once. Answers 0, or -1 with the reason in *error.
pid_t launchDetached(const PreparedStart& start, std::string* error)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        setStartError(error, start, errno);
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int code = errno;
                [[maybe_unused]] const ssize_t written = write(report[1], &code, sizeof code);
            }
            _exit(0);
        }
        becomeProgram(start, report[1]);
    }
    const int forkErrno = errno;
    close(report[1]);
    int childErrno = 0;
    ssize_t got = 0;
    if (pid > 0) {
        do {
            got = read(report[0], &childErrno, sizeof childErrno);
        } while (got < 0 && errno == EINTR);
    }
    close(report[0]);
    if (pid > 0)
        waitForPid(pid);
    const int failure = pid < 0 ? forkErrno : (got == sizeof childErrno ? childErrno : 0);
    if (failure != 0) {
        setStartError(error, start, failure);
        return -1;
    }
    return 0;
}

// Children whose owners stopped caring before they ended; reaped whenever a program starts.
std::mutex abandonedMutex;
std::vector<pid_t> abandoned;

void reapAbandoned()
{
    const std::lock_guard lock(abandonedMutex);
    std::erase_if(abandoned, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

// Children that end with this process. Ended at exit: asked to end, given a little time to do
// so, then killed; each is reaped so that the caller of this program sees none of them left.
constexpr ULONGLONG kChildEndingMs = 3000;
constexpr DWORD kChildEndingPollMs = 10;
std::mutex endingMutex;
std::vector<pid_t> endingWithProgram;

// Whether the child has ended, reaping it when it has (or when it is no child of ours any more).
bool reapedNow(pid_t pid)
{
    int status = 0;
    return waitRetrying(pid, status, WNOHANG) != 0;
}

void endChildrenOfProgram()
{
    std::vector<pid_t> running;
    {
        const std::lock_guard lock(endingMutex);
        // A child already reaped is skipped before it is signalled: its number may be another's now.
        for (pid_t pid : endingWithProgram)
            if (!reapedNow(pid) && kill(pid, SIGTERM) == 0)
                running.push_back(pid);
        endingWithProgram.clear();
    }
    const ULONGLONG deadline = GetTickCount64() + kChildEndingMs;
    for (pid_t pid : running) {
        while (!reapedNow(pid) && GetTickCount64() < deadline)
            Sleep(kChildEndingPollMs);
        if (!reapedNow(pid)) {
            kill(pid, SIGKILL);
            waitForPid(pid);
        }
    }
}

void endWithProgram(pid_t pid)
{
    static const bool registered = std::atexit(endChildrenOfProgram) == 0;
    if (!registered)
        return;
    const std::lock_guard lock(endingMutex);
    endingWithProgram.push_back(pid);
}

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string findExactly(std::string_view name)
{
    if (name.find('/') != std::string_view::npos) {
        std::string path(name);
        if (path.front() != '/')
            path = platform::PathJoin(platform::CurrentFolder(), path);
        return isExecutableFile(path) ? path : std::string();
    }
    const char* searchPath = std::getenv("PATH");
    std::string_view folders = searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        const std::string path = platform::PathJoin(folder.empty() ? std::string_view(".") : folder, name);
        if (isExecutableFile(path))
            return path;
        if (end == std::string_view::npos)
            return {};
        folders.remove_prefix(end + 1);
    }
}

} // namespace

namespace platform {

bool RunsUnattended()
{
    for (const char* variable : {"VELMAR_TEST_SCRIPT", "VELMAR_AUTOCLOSE_MS"})
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    return false;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& set, bool inherit)
{
    std::vector<std::string> texts;
    auto isSet = [&](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        return std::any_of(set.begin(), set.end(), [&](const auto& variable) { return variable.first == name; });
    };
    if (inherit)
        for (char** entry = environ; entry && *entry; ++entry)
            if (!isSet(*entry))
                texts.emplace_back(*entry);
    for (const auto& [name, value] : set)
        texts.push_back(name + "=" + value);
    return texts;
}

std::vector<char*> ExecPointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string FindProgram(std::string_view name)
{
    if (name.empty())
        return {};
    std::string found = findExactly(name);
    const std::string_view exe = ".exe";
    if (found.empty() && name.size() > exe.size() &&
        MatchesPattern(name.substr(name.size() - exe.size()), exe))
        found = findExactly(name.substr(0, name.size() - exe.size()));
    return found;
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const ProcessOptions& options, std::string* error)
{
    reapAbandoned();
    PreparedStart start;
    if (!prepare(options, start, error))
        return nullptr;
    start.endsWithProgram = platform::RunsUnattended();
    start.parent = getpid();
    const pid_t pid = launchSharingMemory(start, error);
    if (pid < 0)
        return nullptr;
    if (start.endsWithProgram)
        endWithProgram(pid);
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

ChildProcess::~ChildProcess()
{
    if (!HasEnded()) {
        const std::lock_guard lock(abandonedMutex);
        abandoned.push_back(m_pid);
    }
}

int ChildProcess::Wait()
{
    if (!m_exitCode)
        m_exitCode = waitForPid(m_pid);
    return *m_exitCode;
}

bool ChildProcess::HasEnded()
{
    if (!m_exitCode) {
        int status = 0;
        const pid_t result = waitRetrying(m_pid, status, WNOHANG);
        if (result == 0)
            return false;
        // A failed wait means the child is not ours to wait for any more.
        m_exitCode = result > 0 ? exitCodeOf(status) : -1;
    }
    return true;
}

std::optional<int> ChildProcess::WaitFor(unsigned ms)
{
    const ULONGLONG deadline = GetTickCount64() + ms;
    while (!HasEnded()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return std::nullopt;
        Sleep(static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 5)));
    }
    return m_exitCode;
}

std::optional<int> RunAndWait(const ProcessOptions& options, std::string* error)
{
    const std::unique_ptr<ChildProcess> child = ChildProcess::Start(options, error);
    if (!child)
        return std::nullopt;
    return child->Wait();
}

bool StartDetached(const ProcessOptions& options, std::string* error)
{
    reapAbandoned();
    PreparedStart start;
    return prepare(options, start, error) && launchDetached(start, error) == 0;
}

} // namespace platform
