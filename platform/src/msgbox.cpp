// The message-box entry points; each builds a request for the dialog service.
#include "platform/msgbox.h"

#include "platform/dialogservice.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <QtWidgets/QApplication>

namespace {

// Common end of the entry points below: the owner may be null, and the answer of ShowMessageBox is
// returned unchanged.
int ShowBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type, UINT helpId)
{
    platform::MessageBoxRequest request;
    request.owner = owner;
    request.text = text;
    // Only a null caption falls back to the application name; an empty one is kept as given.
    // ShowBox calls from AfxMessageBox pass null and so get that name.
    request.caption = caption ? CString(caption) : CString(AfxGetAppName());
    request.type = type;
    request.helpId = helpId;
    return platform::ShowMessageBox(request);
}

} // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // With an application object its DoMessageBox answers; ShowBox is reached from here only when
    // there is none.
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    return ShowBox(nullptr, lpszText, nullptr, nType, nIDHelp);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    // An unregistered id leaves the text empty, and the box is still requested.
    AfxLoadString(nIDPrompt, text);
    // Without an explicit help id the prompt's own id serves as one.
    return AfxMessageBox(text.c_str(), nType, nIDHelp == UINT(-1) ? nIDPrompt : nIDHelp);
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    return ShowBox(hWnd, lpText, lpCaption, uType, 0);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return ShowBox(m_hWnd, lpszText, lpszCaption, nType, 0);
}

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}
