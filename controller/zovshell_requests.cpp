// Requests other programs send the running workbench.
#include "controller/zovshell.h"

#include "imports/status_bar/statusbar.h"
#include "platform/wnd.h"

void ZovShell::OnSpreadsheetRequest(WPARAM request, LPARAM)
{
    status_write_simple("Processing spreadsheet request ...");
    if (request == 0)
        if (CWnd* window = CWnd::FromHandle(m_mainWindow))
            window->ShowWindow(SW_MAXIMIZE);
}
