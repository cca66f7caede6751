// Companion programs: started with an argument vector, never through a shell, with the
// project's object files committed before and reloaded after, and waited for in a modal window
// whose Cancel and time-out give the workbench back while the program runs on. Also the
// reference help page and the folder of a registered in-process server.
#include "controller/zovshell.h"
#include "controller/projectops.h"

#include "controller/zovshell_lifecycle.h"
#include "imports/app_utility/app_utils.h"
#include "imports/help/htmlhelp.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/framewnd.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

namespace {

constexpr const char* kReferenceHelpFolder = "HelpDir";
constexpr const char* kApplicationHelpTopicFallback = "";
constexpr const char* kHelpPageExtension = ".htm";

void TellProgramMissing(const char* program)
{
    AfxMessageBox(CvlAppUtils::MissingProgramText(program).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// The HTML page that stands beside a help file of the older kind: the same name with ".htm".
std::string HelpPageBeside(const std::string& helpFile)
{
    const std::size_t slash = helpFile.find_last_of('/');
    const std::size_t dot = helpFile.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? helpFile.substr(0, dot) : helpFile) + kHelpPageExtension;
}

} // namespace

void ZovShell::ProjectOps::ShowMainWindow(ZovShell& shell, bool show)
{
    CWnd* window = CWnd::FromHandle(shell.m_mainWindow);
    if (!window)
        return;
    if (!show) {
        window->ShowWindow(SW_HIDE);
        return;
    }
    if (!window->IsWindowVisible())
        window->ShowWindow(SW_SHOW);
    if (auto* frame = dynamic_cast<CFrameWnd*>(window))
        frame->ActivateFrame();
}

int ZovShell::ProjectOps::WaitForCompanion(const char* program, const std::vector<std::string>& arguments, bool* started,
                               bool noTimeLimit)
{
    bool ran = false;
    const unsigned timeoutMs = noTimeLimit ? 0 : CvlAppUtils::WaitTimeoutSetting();
    const int ended = CvlAppUtils::LaunchProcessWait(program, arguments, timeoutMs, nullptr, nullptr, &ran);
    if (!ran)
        TellProgramMissing(program);
    if (started)
        *started = ran;
    return ended;
}

// Starts a companion program with its arguments, committing the object files before and
// reloading them after a started run. Answers 1 only when it waited (low byte of wait set)
// and the program ended; 0 when it could not start (the user is told which program and
// where), the user cancelled, the time-out ("ProgramWaitSeconds") passed, or it did not wait.
// After a wait the main window is shown and brought forward.
int ZovShell::RunHelperProgram(const char* program, const std::vector<std::string>& arguments, int wait)
{
    const bool waiting = (wait & 0xFF) != 0;
    ProjectOps::CommitProjectFiles(*this);
    bool started = false;
    int result = 0;
    if (waiting) {
        result = ProjectOps::WaitForCompanion(program, arguments, &started);
    } else {
        std::string error;
        started = CvlAppUtils::LaunchProcess(program, arguments, {}, &error) != 0;
        if (!started)
            TellProgramMissing(program);
    }
    if (!started)
        return 0;
    ProjectOps::ReloadProjectFiles(*this);
    if (waiting)
        ProjectOps::ShowMainWindow(*this, true);
    return result;
}

CString ZovShell::ProjectOps::SourceProgram(const char* name)
{
    return CString(platform::PathJoin(vlreg::InstallFolder("SourceDir"), name));
}

int ZovShell::ProjectOps::RunWithMainWindowHidden(ZovShell& shell, const char* program, const std::vector<std::string>& arguments)
{
    ProjectOps::ShowMainWindow(shell, false);
    const int answer = ProjectOps::WaitForCompanion(program, arguments, nullptr);
    ProjectOps::ShowMainWindow(shell, true);
    return answer;
}

int ZovShell::ProjectOps::ShowReference(const char* topic, const char* helpFile)
{
    const std::string page = helpFile && *helpFile ? HelpPageBeside(helpFile) : HTMLHelpFile().str();
    DisplayHTMLHelp(HTMLHelpAddress(page.c_str(), topic ? topic : kApplicationHelpTopicFallback).c_str());
    // The help is not waited for, so the launcher's answer is that of a run without waiting.
    return 0;
}

// The reference help of the Help menu: topic "Welcome" of "VLRef.hlp" in "HelpDir".
int ZovShell::ShowReferenceHelp()
{
    const std::string helpFile = platform::PathJoin(vlreg::InstallFolder(kReferenceHelpFolder), "VLRef.hlp");
    return ProjectOps::ShowReference("Welcome", helpFile.c_str());
}

int ZovShell::ProjectOps::GetDllFolderOfProgId(const char* progId, CString& folder)
{
    folder.Empty();
    if (!progId || !*progId)
        return 0;
    CvlRegistry registry;
    if (!registry.Connect(HKEY_CLASSES_ROOT))
        return 0;
    CString classId;
    if (!registry.Open((std::string(progId) + "\\CLSID").c_str()) || !registry.GetValue("", classId) ||
        classId.IsEmpty())
        return 0;
    // Opening the next key closes the one before; the connection stays.
    CString server;
    if (registry.Open(("CLSID\\" + classId.str() + "\\InprocServer32").c_str()))
        registry.GetValue("", server);
    const std::size_t slash = server.str().find_last_of('/');
    if (slash != std::string::npos)
        folder = server.str().substr(0, slash + 1);
    return 1;
}
