/*
 * Looks at start-up for project caches left behind by sessions that did not close, and lets the
 * user save or discard each one. The session file is read once and split into lines, and each line
 * into a user, a location, a project and a scenario. A line goes on to the questions only if its
 * names are plain, its location is the projects folder, and its lock file exists without a live
 * session. Saving or refusing removes the lock and the cache, while a failed save keeps both. The
 * project chosen for opening is only remembered, so it has to be fetched after the run.
 */
#include "app/sessionrecovery.h"

#include "controller/logfile.h"
#include "imports/project_model/cache.h"
#include "imports/registry/installpath.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr LONG kCheckingCode = 100;
constexpr LONG kFoundCode = 105;
constexpr const char* kFunction = "InitInstance()";
constexpr int kHexBase = 16;
constexpr std::size_t kOwnerField = 0;
constexpr std::size_t kUserField = 1;
// These positions count non-empty fields only, so "1F|ann||7|/w/Plant/Base/x" has its path at 3
// although five fields are written.
constexpr std::size_t kPathField = 3;

std::vector<std::string> NonEmptyFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find('|', start);
        if (end == std::string::npos)
            end = line.size();
        if (end > start)
            fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// Takes the last component off path: what follows its last separator; path keeps the rest.
// Without a separator the whole path is the component and nothing is left.
std::string TakeLastComponent(std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        std::string last = path;
        path.clear();
        return last;
    }
    std::string last = path.substr(separator + 1);
    path.erase(separator);
    return last;
}

// Both names become folders below the projects folder, in the lock path and when the cache is
// deleted. A separator, "." or ".." would make them point to some other folder.
bool IsPlainName(const CString& name)
{
    return !name.IsEmpty() && name != "." && name != ".." && name.FindOneOf("/\\") < 0;
}

// Compares by text alone, without looking at the disk: "/w/./projects/" and "/w/a/../projects"
// both become "/w/projects". The closing separator has to be cut because normalizing keeps it; a
// lone "/" stays.
std::string NormalFolder(const std::string& folder)
{
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

} // namespace

// The path is taken apart from its end: "/w/Plant/Base/x" loses "x", then gives the scenario
// "Base", the project "Plant" and the location "/w". A line with fewer than four fields keeps
// empty names, which makes the run skip it. An owner that is not hexadecimal reads as 0.
SessionLockLine ReadSessionLockLine(const CString& line)
{
    SessionLockLine session;
    const std::vector<std::string> fields = NonEmptyFields(line.str());
    if (fields.size() > kOwnerField)
        session.owner = std::strtoul(fields[kOwnerField].c_str(), nullptr, kHexBase);
    if (fields.size() > kUserField)
        session.user = fields[kUserField];
    if (fields.size() <= kPathField)
        return session;
    std::string path = fields[kPathField];
    TakeLastComponent(path);
    session.scenario = path.empty() ? std::string() : TakeLastComponent(path);
    session.project = path.empty() ? std::string() : TakeLastComponent(path);
    session.location = path;
    return session;
}

// Empty lines are kept because the run stops at the first one: "a\r\n\nb" gives "a", an empty line
// and "b". A newline at the end adds no further line.
std::vector<CString> SessionFileLines(std::string_view text)
{
    text = text.substr(0, SessionRecovery::kLongestFile);
    std::vector<CString> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < SessionRecovery::kMostLines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// The log is held by reference and must outlive this object. The projects folder is looked up
// once, here; if it is empty the run does nothing.
SessionRecovery::SessionRecovery(CLogFile& log, HWND owner, SaveCached save)
    : m_log(log), m_owner(owner), m_save(std::move(save)), m_projectsDir(vlreg::InstallFolder("ProjectsDir"))
{
}

void SessionRecovery::Run()
{
    if (m_projectsDir.empty())
        return;
    const std::string file = platform::PathJoin(m_projectsDir, projmodel::kSessionFile);
    CString checking;
    checking.Format("Checking for %s", file.c_str());
    m_log.Trace(checking.c_str(), kCheckingCode, __FILE__);
    if (!platform::FileExists(file))
        return;
    CString found;
    found.Format("Session locking file found: %s\nPresenting SaveAs dialog.", file.c_str());
    m_log.Write(found.c_str(), kFoundCode, __FILE__, kFunction);
    const std::optional<std::string> text = platform::ReadWholeFile(file);
    if (!text || text->empty())
        return;
    // The lines are copies made before the first question, so removing a session during the loop
    // does not disturb the lines still to come.
    const std::vector<CString> lines = SessionFileLines(*text);
    for (const CString& line : lines) {
        // An empty line ends the list; whatever follows it is not looked at.
        if (line.IsEmpty())
            break;
        const SessionLockLine session = ReadSessionLockLine(line);
        if (!IsPlainName(session.project) || !IsPlainName(session.scenario)) {
            Skip(line, "it names no project and scenario");
            continue;
        }
        // The lock path is later built from the projects folder and not from the line's own
        // location. Without this check, a line from elsewhere could be matched with a project of
        // the same name here.
        if (NormalFolder(session.location.str()) != NormalFolder(m_projectsDir)) {
            Skip(line, "its cache lies outside the projects folder");
            continue;
        }
        std::string lockPath;
        if (HasEnded(session, lockPath))
            Offer(session, lockPath);
    }
}

// The lock path is filled in whatever the answer, and the session is asked about only when its
// lock file exists.
bool SessionRecovery::HasEnded(const SessionLockLine& session, std::string& lockPath) const
{
    lockPath = platform::PathJoin(m_projectsDir, session.project.str(), session.scenario.str(),
                                  projmodel::kProjectLockFile);
    return platform::FileExists(lockPath) && !vlCacheIsSessionLive(lockPath.c_str());
}

void SessionRecovery::Offer(const SessionLockLine& session, const std::string& lockPath)
{
    const char* question = "Locally cached project information was found indicating "
                           "the last session was not properly closed."
                           "\n\nDo you wish to save this cached information?";
    // Called for each session offered, so the hook must bear being run more than once.
    if (m_beforeQuestion)
        m_beforeQuestion();
    if (MessageBox(m_owner, question, "Question", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // Refusing to save discards the cached project for good.
        vlCacheSessionUnlock(lockPath.c_str());
        vlCacheDeleteProject(session.project.c_str(), session.scenario.c_str());
        return;
    }
    // The save may change these copies. The cache is still deleted under the session's own names,
    // while the question about opening and the marked project use the names it was saved under.
    CString project = session.project;
    CString scenario = session.scenario;
    {
        // The inner block ends the wait cursor before the next question appears.
        CWaitCursor wait;
        // A save that failed or was cancelled keeps the cache and its line for a later start.
        if (!m_save || !m_save(vlreg::InstallFolder("ProjectArchiveDir").c_str(), project, scenario))
            return;
    }
    vlCacheSessionUnlock(lockPath.c_str());
    vlCacheDeleteProject(session.project.c_str(), session.scenario.c_str());
    const CString open = "Do you wish to open this project (" + project + " - " + scenario + ")?";
    if (MessageBox(nullptr, open.c_str(), "Question", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_markedProject = project;
        m_markedScenario = scenario;
    }
}

// Leaves a trace in the log, since the user is told nothing about a line that is passed over.
void SessionRecovery::Skip(const CString& line, const char* reason) const
{
    CString text;
    text.Format("Session line skipped, %s: %s", reason, line.c_str());
    m_log.Write(text.c_str(), 0, __FILE__, kFunction);
}
