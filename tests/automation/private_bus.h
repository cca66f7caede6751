// A session bus of the test's own: a dbus-daemon listening in a folder of the test, and the
// process helpers the bus tests share. The daemon ends with the object.
#pragma once

#include "platform/atomicfile.h"
#include "platform/files.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include <sys/wait.h>

namespace velmar_test {

// How long a bus test's client waits for a reply at most: a call may start the program.
inline constexpr int kBusCallMs = 120000;

// The command's output (standard error included) and exit status.
inline std::pair<std::string, int> RunCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {output, -1};
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

inline std::string ShellQuoted(const std::string& text)
{
    return "'" + text + "'";
}

// Whether a process that is not our child has ended: gone, or a zombie its parent has not
// reaped yet.
inline bool Ended(int pid)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    return !std::filesystem::exists(proc) ||
           platform::ReadWholeFile(proc + "/stat").value_or("").find(") Z") != std::string::npos;
}

// Waits until the process has ended, looking every tenth of a second, for at most the limit;
// whether it ended.
inline bool WaitUntilEnded(int pid, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!Ended(pid)) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// Kills the process and waits until it has ended, if it still runs the named program (its
// number may have gone to another process since).
inline void EndProcess(int pid, const std::string& program)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    if (Ended(pid) || platform::ReadWholeFile(proc + "/comm").value_or("") != program + "\n")
        return;
    ::kill(pid, SIGKILL);
    while (!Ended(pid))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

class PrivateBus
{
public:
    PrivateBus() = default;
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    ~PrivateBus() { End(); }

    // Starts the daemon with its socket and configuration in folder; false, with the daemon's
    // output in why, when it cannot start.
    bool Start(const std::string& folder, std::string* why)
    {
        const std::string config = (std::filesystem::path(folder) / "bus.conf").string();
        const std::string socket = (std::filesystem::path(folder) / "bus").string();
        if (!platform::WriteFileAtomically(
                config, "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                        "<busconfig><type>session</type><listen>unix:path=" + socket +
                            "</listen><standard_session_servicedirs/>"
                            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")) {
            *why = "the configuration cannot be written";
            return false;
        }
        auto [output, status] = RunCommand("dbus-daemon --config-file=" + ShellQuoted(config) +
                                           " --fork --print-address=1 --print-pid=1");
        std::istringstream lines(output);
        std::getline(lines, m_address);
        lines >> m_pid;
        *why = "dbus-daemon must be installed (scripts/setup.sh): " + output;
        return status == 0 && m_pid > 0;
    }
    // Ends the daemon, as a session's bus ends; every connection to it closes.
    void End()
    {
        if (m_pid > 0)
            EndProcess(m_pid, "dbus-daemon");
        m_pid = 0;
    }
    const std::string& Address() const { return m_address; }

private:
    std::string m_address;
    int m_pid = 0;
};

} // namespace velmar_test
