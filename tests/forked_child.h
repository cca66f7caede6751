// A child process for tests of what another process sees: it runs a step when told, reports a
// line and waits to be told to end (or is killed).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

class Child
{
public:
    template <typename Step>
    explicit Child(Step step)
    {
        EXPECT_EQ(::pipe(m_go), 0);
        EXPECT_EQ(::pipe(m_report), 0);
        EXPECT_EQ(::pipe(m_end), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            KeepOnly({m_go[0], m_report[1], m_end[0]});
            char byte;
            (void)!::read(m_go[0], &byte, 1);
            const std::string line = step() + "\n";
            (void)!::write(m_report[1], line.data(), line.size());
            (void)!::read(m_end[0], &byte, 1);   // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(m_go[0]);
        ::close(m_report[1]);
        ::close(m_end[0]);
    }
    ~Child()
    {
        End();
        ::close(m_go[1]);
        ::close(m_report[0]);
    }

    pid_t Pid() const { return m_pid; }
    void Go() { (void)!::write(m_go[1], "g", 1); }
    std::string Report()
    {
        std::string line;
        char byte;
        while (::read(m_report[0], &byte, 1) == 1 && byte != '\n')
            line += byte;
        return line;
    }
    void End()
    {
        if (m_end[1] >= 0)
            ::close(m_end[1]);
        m_end[1] = -1;
        Wait();
    }
    void Kill()
    {
        ::kill(m_pid, SIGKILL);
        Wait();
    }

private:
    // Closes every inherited descriptor but the child's own pipe ends, so no copy of another
    // pipe's writing end keeps a reader waiting.
    static void KeepOnly(std::initializer_list<int> kept)
    {
        for (int fd = 3; fd < 1024; ++fd) {
            if (std::find(kept.begin(), kept.end(), fd) == kept.end())
                ::close(fd);
        }
    }

    void Wait()
    {
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_go[2] = {-1, -1};
    int m_report[2] = {-1, -1};
    int m_end[2] = {-1, -1};
};

} // namespace testing_support
