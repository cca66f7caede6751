// Companion programs: started with an argument vector, with the project's object files
// committed before and reloaded after, and, when asked, waited for in a modal window.
#include "controller/zovshell.h"

#include "platform/processwait.h"
#include "platform/framewnd.h"

int ZovShell::RunHelperProgram(const char* program, const std::vector<std::string>& arguments, int wait)
{
    const bool waiting = (wait & 0xFF) != 0;
    CommitProjectFiles();
    platform::ProcessOptions options;
    options.program = program ? program : "";
    options.arguments = arguments;
    std::unique_ptr<platform::ChildProcess> child = platform::ChildProcess::Start(options);
    if (!child)
        return 0;
    int result = 0;
    if (waiting) {
        const std::string name = options.program.substr(options.program.find_last_of('/') + 1);
        result = platform::WaitForProcessInWindow(*child, name) == platform::ProcessWaitResult::Ended ? 1 : 0;
    }
    ReloadProjectFiles();
    if (waiting)
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_mainWindow)); frame && frame->IsWindowVisible())
            frame->ActivateFrame();
    return result;
}
