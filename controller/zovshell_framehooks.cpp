// What the main frame asks of the controller record before it closes the project or itself.
// The standard-basis documents and the engine database come with their own subsystems; until
// then there is nothing to refuse. The spreadsheet documents are closed in
// zovshell_spreadsheets.cpp.
#include "controller/zovshell.h"

int ZovShell::CloseStdBasisDocuments()
{
    return 1;
}

int ZovShell::IsDatabaseServerRemote() const
{
    return 0;
}
