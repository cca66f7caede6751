// Deleting stored scenarios for the archive housekeeping: asked once, and refused as a whole
// when any of them is still in someone's hands, so a project is never left half deleted.
#include "imports/project_dialog/yqwdlg.h"

#include "imports/project_model/cache.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/session.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <string>

namespace {

// Why the stored scenario may not be deleted now; empty when it may.
CString YqwDeleteRefusal(const char* location, const char* project, const char* scenario)
{
    // An empty text means the scenario may go, so each branch that refuses has to fill it.
    CString why;
    // The names are tested before any path is built from them, and a null scenario is shown as an
    // empty name in the message.
    if (!projmodel::IsSafeName(project) || !projmodel::IsSafeName(scenario)) {
        why.Format("\"%s\" is not a scenario name.", scenario ? scenario : "");
        return why;
    }
    const std::string archive = projmodel::ArchiveFolder(project, scenario, location);
    const std::string working = projmodel::WorkingFolder(project, scenario);
    // The order decides which reason is given: a folder that is both read-only and held by another
    // user is reported as read-only. The last test looks at the lock in the working copy, not in
    // the stored folder.
    if (archive.empty() || projmodel::IsInstalledData(archive) || !projmodel::IsStoredFolderWritable(archive))
        why.Format("The scenario \"%s\" of project \"%s\" cannot be deleted: it is read-only.", scenario, project);
    else if (projmodel::IsArchiveHeldByOther(archive))
        why.Format("The scenario \"%s\" of project \"%s\" is in use by another user.", scenario, project);
    else if (!working.empty() && projmodel::IsLockLive(platform::PathJoin(working, projmodel::kProjectLockFile)))
        why.Format("The scenario \"%s\" of project \"%s\" is open.", scenario, project);
    return why;
}

} // namespace

// Works in two passes: every scenario is checked before the question is asked and before the first
// one is deleted, so one refusal stops the whole request.
int deleteProjScenarios(const char* location, const char* project, const std::vector<CString>& scenarios)
{
    if (scenarios.empty())
        return 0;
    for (const CString& scenario : scenarios) {
        const CString why = YqwDeleteRefusal(location, project, scenario.c_str());
        if (!why.IsEmpty()) {
            AfxMessageBox((why + "  Nothing was deleted.").c_str(), MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    CString question;
    // The wording depends on the count alone: one name asks about that scenario, three names ask
    // about the project "and its 3 scenarios".
    if (scenarios.size() == 1)
        question.Format("Are you sure you want to permanently delete the scenario \"%s\" of project \"%s\"?",
                        scenarios.front().c_str(), project);
    else
        question.Format("Are you sure you want to permanently delete the project \"%s\" and its %d scenarios?",
                        project, static_cast<int>(scenarios.size()));
    if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    int deleted = 1;
    // A failure does not end the loop. If the second of three fails, the first and third are still
    // deleted and the result is 0.
    for (const CString& scenario : scenarios)
        if (!vlArchiveDeleteScenario(location, project, scenario.c_str()))
            deleted = 0;
    return deleted;
}

int deleteProjScenario(const char* location, const char* project, const char* scenario)
{
    // A list of one goes through the same checks and gets the single-scenario question.
    return deleteProjScenarios(location, project, {CString(scenario ? scenario : "")});
}
