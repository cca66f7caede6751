// Faults for the save tests: a file-size limit that makes writes fail as on a full disk, and
// a second process to write beside this one or to be killed in the middle of a save.
#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// While it lives, no file of this process can grow past the given size: a write beyond fails
// (EFBIG) as it would on a full disk, instead of raising the signal that ends the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

// Runs work in a child process that ends with status 0 when work answers true; -1 when no child
// could be started.
inline pid_t StartChild(const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work() ? 0 : 1);
    return child;
}

// True when the child ended normally with status 0.
inline bool ChildSucceeded(pid_t child)
{
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A one-byte signal between two processes: Wait blocks until the other side Sends.
class ProcessSignal
{
public:
    ProcessSignal() { m_ok = ::pipe(m_fds) == 0; }
    ~ProcessSignal()
    {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    bool Send() { return m_ok && ::write(m_fds[1], "x", 1) == 1; }
    bool Wait()
    {
        char byte = 0;
        return m_ok && ::read(m_fds[0], &byte, 1) == 1;
    }

private:
    int m_fds[2] = {-1, -1};
    bool m_ok = false;
};
