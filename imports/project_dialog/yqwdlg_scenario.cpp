// The open and lock tests: a scenario may be opened, deleted or merged from when no other user
// holds it, as its archive folder's lock tells; the open test also wants it stored.
#include "imports/project_dialog/yqwdlg.h"

#include "imports/error_message/errmsg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/projectpaths.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <algorithm>
#include <string>

namespace {

using projmodel::LockHolder;

// The user and computer of the archive folder's lock ("x|user|computer|"); empty when none.
LockHolder ReadArchiveLock(const std::string& archiveFolder)
{
    return projmodel::ReadLockHolder(platform::PathJoin(archiveFolder, projmodel::kArchiveLockFile));
}

// Both names go straight into %s, so they must not be null; the callers get here only after
// IsSafeName has passed them.
CString InUseText(const char* project, const char* scenario, const LockHolder& holder)
{
    CString text;
    text.Format("The scenario '%s' of project '%s' is in use by %s on %s.", scenario, project, holder.user.c_str(),
                holder.computer.c_str());
    return text;
}

} // namespace

// Answers 1 only when the archive folder exists and no one else holds it. A refused name or a
// folder that is not there gives 0 without a message.
int YqwDlg_TestScenario(const char* project, const char* scenario)
{
    if (!projmodel::IsSafeName(project) || !projmodel::IsSafeName(scenario))
        return 0;
    const std::string archive = projmodel::ArchiveFolder(project, scenario);
    if (archive.empty() || !platform::FolderExists(archive))
        return 0;
    if (!projmodel::IsArchiveHeldByOther(archive))
        return 1;
    // The answer is already settled by IsArchiveHeldByOther; the lock is read here just to name
    // its holder in the message.
    const LockHolder holder = ReadArchiveLock(archive);
    // A nonzero user mode keeps the box away, but the answer is still 0.
    if (!ErrMsgDll_GetUserMode())
        AfxMessageBox(InUseText(project, scenario, holder).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int YqwDlg_CheckScenario(const char* location, const char* project, const char* scenario)
{
    // A refused name never reaches ArchiveFolder. It leaves the path empty, so it ends in the "not
    // stored" message below and not in a silent 0 as in YqwDlg_TestScenario.
    const std::string archive =
        projmodel::IsSafeName(project) && projmodel::IsSafeName(scenario)
            ? projmodel::ArchiveFolder(project, scenario, location)
            : std::string();
    if (archive.empty() || !platform::FolderExists(archive)) {
        CString text;
        // Names may still be null here, unlike in InUseText, so an empty string stands in for
        // them. A null or empty location is shown as the current one.
        text.Format("The scenario '%s' of project '%s' is not stored in %s.", scenario ? scenario : "",
                    project ? project : "", location && *location ? location : projmodel::CurrentLocation().c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!projmodel::IsArchiveHeldByOther(archive))
        return 1;
    AfxMessageBox(InUseText(project, scenario, ReadArchiveLock(archive)).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// The sense is the reverse of the two tests above: 1 means held by another. A 0 does not prove
// that the scenario exists, since refused names and an empty archive path give 0 too.
int YqwDlg_IsScenarioLocked(const char* location, const char* project, const char* scenario, char* message, int size)
{
    // Emptied before the first return, so that each 0 leaves the caller an empty string and not
    // old text.
    if (message && size > 0)
        *message = '\0';
    if (!projmodel::IsSafeName(project) || !projmodel::IsSafeName(scenario))
        return 0;
    const std::string archive = projmodel::ArchiveFolder(project, scenario, location);
    if (archive.empty())
        return 0;
    if (!projmodel::IsArchiveHeldByOther(archive))
        return 0;
    const LockHolder holder = ReadArchiveLock(archive);
    if (message && size > 0) {
        const CString text = InUseText(project, scenario, holder);
        // One place is kept for the terminator: size 10 copies at most 9 characters, and size 1
        // copies none and leaves an empty string.
        const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), static_cast<std::size_t>(size - 1));
        std::copy_n(text.c_str(), length, message);
        message[length] = '\0';
    }
    return 1;
}
