// What the main frame asks of the controller record before it closes the project or itself.
// Our engine keeps no database server, so none is remote. The spreadsheet documents are closed in
// zovshell_spreadsheets.cpp, the standard-basis windows in zovshell_stdbasis.cpp.
#include "controller/zovshell.h"

int ZovShell::IsDatabaseServerRemote() const
{
    return 0;
}
