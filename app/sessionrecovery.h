// Crash recovery at start-up: the sessions of "SESSION.LCK" whose process has ended are offered
// for saving into the archive location and then for opening.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CLogFile;

// One line of "SESSION.LCK": owner window (hexadecimal), user, a field not read, and a path
// inside the scenario's cache folder, location/project/scenario/name ('/' or '\' between them).
struct SessionLockLine
{
    unsigned long owner = 0;
    CString user;
    CString location;
    CString project;
    CString scenario;
};

// Splits a line; empty fields do not count. Missing path components are left empty.
SessionLockLine ReadSessionLockLine(const CString& line);
// The lines of a session file's text, at most SessionRecovery::kMostLines of its first
// SessionRecovery::kLongestFile bytes.
std::vector<CString> SessionFileLines(std::string_view text);

class SessionRecovery
{
public:
    // Saves the cached project into the archive location; the project and scenario may be
    // changed by the save. 1 saved.
    using SaveCached = std::function<int(const char* archiveFolder, CString& project, CString& scenario)>;

    // The most of a session file it reads; the rest is ignored.
    static constexpr std::size_t kLongestFile = 1 << 20;
    static constexpr std::size_t kMostLines = 1000;

    SessionRecovery(CLogFile& log, HWND owner, SaveCached save);

    // Runs before the first question (the splash screen goes).
    void SetBeforeQuestion(std::function<void()> hook) { m_beforeQuestion = std::move(hook); }
    // Offers every ended session of the file in "ProjectsDir".
    void Run();
    // What the user chose to open at the end of start-up (a later choice replaces an earlier);
    // empty when nothing.
    const CString& MarkedProject() const { return m_markedProject; }
    const CString& MarkedScenario() const { return m_markedScenario; }

private:
    // A line worth asking about: names plain project and scenario folders inside "ProjectsDir"
    // whose "PROJECT.LCK" is there and held by no live process.
    bool HasEnded(const SessionLockLine& session, std::string& lockPath) const;
    void Offer(const SessionLockLine& session, const std::string& lockPath);
    void Skip(const CString& line, const char* reason) const;

    CLogFile& m_log;
    HWND m_owner;
    SaveCached m_save;
    std::function<void()> m_beforeQuestion;
    std::string m_projectsDir;
    CString m_markedProject;
    CString m_markedScenario;
};
