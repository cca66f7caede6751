// Where projects are opened from and made in. The installed data (the sample and template
// projects) is only ever read: a project of it is worked on as the user's own copy. A scenario
// that another session holds, or whose archive folder cannot be written, is refused with the
// reason instead of silently; and an open that fails takes away the working copy it made, so
// that the next open starts from the stored copy again.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/openprojectstate.h"

#include "controller/zovshell_lifecycle.h"

#include "imports/error_message/errmsg.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <string>

using namespace lifecycle;

namespace {

// The number an automation client gets for a refused project.
constexpr int kProjectLockedError = 20481;

// Copies a stored scenario into a folder that does not exist yet; on failure whatever the copy
// made goes again.
bool CopyScenarioInto(const std::string& from, const std::string& to)
{
    // This must be asked before MakeFolders runs, because afterwards nothing of the path is
    // missing. If only the location exists, the new project folder is the one remembered, so a
    // rollback takes it and the scenario folder below it together and leaves the location alone.
    const std::string made = platform::FirstMissingFolder(to);
    // The tests run left to right, so a missing source ends the attempt before any folder is made.
    if (platform::FolderExists(from) && platform::MakeFolders(to) && platform::CopyTree(from, to, false))
        return true;
    // An empty name means that no folder was missing beforehand; nothing is deleted then, since
    // the target was not made here.
    if (!made.empty())
        platform::DeleteTree(made);
    return false;
}

} // namespace

// In user mode 1 the text is left as the last error for the client to fetch, and no message box
// holds up the call. In other modes the user sees the box. Callers still have to return 0
// themselves.
void ZovShell::ProjectOps::ReportRefusal(const CString& text)
{
    if (ErrMsgDll_GetUserMode() == 1)
        ErrMsgDll_SetLastError(kProjectLockedError, text.c_str());
    else
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// Runs the open in stages: choose the location, start the session, unpack the archives, check the
// result, load the files. The return value is that of OpenProjectFiles, or 0 when an earlier stage
// fails. Once StartSession has succeeded, a failure at a later stage must reach AbandonOpen.
int ZovShell::ProjectOps::OpenStoredScenario(ZovShell& shell, const char* projectName, const char* scenarioName)
{
    // The names are kept: the open sets the record's own names, which the callers may pass.
    const CString project = projectName ? projectName : "";
    const CString scenario = scenarioName ? scenarioName : "";
    // UseCopyOfInstalledProject has to come first, as it may switch the current project location
    // under which StartSession then looks for the scenario. A refusal returns without AbandonOpen:
    // the working copy may belong to the session that holds the scenario.
    if (!ProjectOps::UseCopyOfInstalledProject(project.c_str(), scenario.c_str()) || !ProjectOps::StartSession(shell, project.c_str(), scenario.c_str()))
        return 0;
    // The last argument selects the folder: 0 gives the working copy, 1 the archive folder.
    const CString working = CvlZOVLib::GetProjectDir(project.c_str(), scenario.c_str(), 0);
    int result = 0;
    if (shell.UnpackProjectArchives(working.c_str(), scenario.c_str(), nullptr)) {
        // Unpacking can succeed although the archive folder held nothing to unpack, so the working
        // folder is checked separately before its files are loaded.
        if (ProjectOps::IsProjectUnpacked(working.c_str())) {
            result = ProjectOps::OpenProjectFiles(shell, project.c_str(), 1);
        } else {
            CString text;
            text.Format("The project '%s - %s' could not be opened: its archive folder\n%s\nholds no project archive. "
                        "The stored project is unchanged.",
                        project.c_str(), scenario.c_str(),
                        CvlZOVLib::GetProjectDir(project.c_str(), scenario.c_str(), 1).c_str());
            ProjectOps::ReportRefusal(text);
        }
    }
    // Failed unpacking, an empty archive folder and a failed load all meet here with result still
    // 0.
    if (!result)
        ProjectOps::AbandonOpen(project.c_str(), scenario.c_str());
    return result;
}

// Returns 1 when the open may go on, either because the location is not installed data or because
// the user's copy is ready. As a side effect, the second case changes the current project location
// for whatever follows. Returns 0 after the refusal has been reported.
int ZovShell::ProjectOps::UseCopyOfInstalledProject(const char* projectName, const char* scenarioName)
{
    CString location;
    CvlZOVLib::GetCurrentProjectLocation(location);
    if (!projmodel::IsInstalledData(location.str()))
        return 1;
    const std::string ownLocation = projmodel::UserArchiveDir(CvlOpenMode::IsTemplateMode() != 0);
    const std::string own = platform::PathJoin(ownLocation, projectName, scenarioName);
    // The user's location must exist by name and must not itself be installed data, or the copy
    // would be written where nothing may change. A scenario folder already there is taken as it
    // is; copying again would overwrite the user's work. Only when it is absent does
    // CopyScenarioInto run.
    const bool usable = !ownLocation.empty() && !projmodel::IsInstalledData(ownLocation) &&
                        (platform::FolderExists(own) ||
                         CopyScenarioInto(platform::PathJoin(location.str(), projectName, scenarioName), own));
    CString text;
    if (!usable) {
        text.Format("The project '%s - %s' lies in the program's installed data, which is never changed, and could "
                    "not be copied to\n%s\nIt was not opened.",
                    projectName, scenarioName, own.c_str());
        ProjectOps::ReportRefusal(text);
        return 0;
    }
    // The switch waits until the copy is in place, so a refusal leaves the current location as it
    // was.
    CvlZOVLib::SetCurrentProjectLocation(ownLocation.c_str());
    if (ErrMsgDll_GetUserMode() != 1) {
        text.Format("The project '%s - %s' lies in the program's installed data, which is never changed. It opens "
                    "from your own copy in\n%s",
                    projectName, scenarioName, own.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    }
    return 1;
}

// Goes through the reasons for a refusal before anything is made on disk: held elsewhere, not
// found, not writable. Only then is the working copy made. Each refusal reports its own reason and
// returns 0; 1 means that the working copy exists and the caller must now finish or abandon the
// open.
int ZovShell::ProjectOps::StartSession(ZovShell& shell, const char* projectName, const char* scenarioName)
{
    CString text;
    CString user;
    CString computer;
    if (vlCacheGetHolder(projectName, scenarioName, user, computer)) {
        text.Format("The project '%s - %s' is open in another session of the program (%s on %s). It was not opened "
                    "here; that session keeps it.",
                    projectName, scenarioName, user.c_str(), computer.c_str());
        ProjectOps::ReportRefusal(text);
        return 0;
    }
    const CString archive = CvlZOVLib::GetProjectDir(projectName, scenarioName, 1);
    if (!platform::FolderExists(archive.str())) {
        text.Format("Project '%s - %s' not found", projectName, scenarioName);
        ProjectOps::ReportRefusal(text);
        return 0;
    }
    // Found out here, a read-only archive costs the user nothing; found out at saving time, it
    // would strand the changes in the working copy.
    if (!projmodel::IsStoredFolderWritable(archive.str())) {
        text.Format("The project '%s - %s' cannot be opened: its archive folder\n%s\nor some of its files are "
                    "read-only, so the project could neither be locked nor saved there. The stored project is "
                    "unchanged.",
                    projectName, scenarioName, archive.c_str());
        ProjectOps::ReportRefusal(text);
        return 0;
    }
    // This is asked before vlCacheCreateProject deals with the working copy. The change mark is
    // told because the kept copy already differs from the stored project, even if the user edits
    // nothing in this session.
    if (vlCacheIsCopyKept(projectName, scenarioName)) {
        shell.m_openProject->changeMark.NoteUnstoredCopy();
        AfxMessageBox("This scenario was not stored when it was last closed. It opens with the changes kept in its "
                      "working copy; save it to store them.",
                      MB_OK | MB_ICONINFORMATION);
    }
    if (vlCacheCreateProject(projectName, scenarioName, 0, shell.m_mainWindow))
        return 1;
    text.Format("The project '%s - %s' could not be opened: its working copy could not be made in\n%s\nThe stored "
                "project is unchanged.",
                projectName, scenarioName, CvlZOVLib::GetProjectDir(projectName, scenarioName, 0).c_str());
    ProjectOps::ReportRefusal(text);
    return 0;
}

// Undoes a started session. The working folder's name is fetched first, and the project is closed
// and its files released before the copy is given up, the same order CloseProject keeps.
void ZovShell::ProjectOps::AbandonOpen(const char* projectName, const char* scenarioName)
{
    const CString working = CvlZOVLib::GetProjectDir(projectName, scenarioName, 0);
    vlCloseProject(projectName, scenarioName);
    ftRelease(working.c_str());
    vlCacheAbandonProject(projectName, scenarioName);
}

// Returns the folder in which a new project may be made: the chosen one unless it is installed
// data, otherwise the user's own archive folder for the given mode. An empty string means that
// there is no such folder, and the caller must check for it, since nothing is reported here.
CString ZovShell::ProjectOps::CreationLocation(const CString& chosen, int templateMode)
{
    if (!projmodel::IsInstalledData(chosen.str()))
        return chosen;
    const std::string own = projmodel::UserArchiveDir(templateMode != 0);
    if (own.empty() || projmodel::IsInstalledData(own))
        return CString();
    if (ErrMsgDll_GetUserMode() != 1) {
        CString text;
        text.Format("The program's installed data is never changed: the new project is made in\n%s", own.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    }
    return CString(own.c_str());
}
