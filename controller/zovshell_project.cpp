// The controller record's project commands, as far as the start-up and the shut-down call them.
// Opening, creating and closing projects belong to the project-file operations; until those
// exist no project can be opened, so the open operations answer 0 and a close has nothing to do.
#include "controller/zovshell.h"

int ZovShell::OpenProject(const char* /*projectName*/)
{
    return 0;
}

int ZovShell::OpenOrCreateAtStartup(const char* /*projectName*/, const char* /*scenarioName*/, CWnd* /*mainFrame*/)
{
    return 0;
}

int ZovShell::CloseProject(int /*save*/)
{
    m_projectOpen = 0;
    return 1;
}

int ZovShell::ShowViewByName(const char* /*viewName*/)
{
    return 0;
}

void ZovShell::PrepareClose()
{
}

int ZovShell::SaveAndUnloadProject()
{
    return 1;
}
