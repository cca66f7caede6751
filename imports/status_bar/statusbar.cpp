#include "imports/status_bar/statusbar.h"

#include "platform/wnd.h"

namespace {
CWnd* g_statusBar = nullptr;
CString g_lastText;
}

void status_set_statusbar(CWnd* statusBar)
{
    g_statusBar = statusBar;
}

CWnd* status_get_statusbar()
{
    return g_statusBar;
}

void status_write_simple(const char* text)
{
    g_lastText = text ? text : "";
    if (g_statusBar && g_statusBar->m_hWnd)
        g_statusBar->SetWindowText(g_lastText.c_str());
}

const CString& status_last_text()
{
    return g_lastText;
}
