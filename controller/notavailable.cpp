#include "controller/notavailable.h"

#include "platform/msgbox.h"

CString NotAvailableText(const char* what)
{
    CString text;
    text.Format("%s is not available yet.", what ? what : "");
    return text;
}

void TellNotAvailable(const char* what)
{
    AfxMessageBox(NotAvailableText(what).c_str(), MB_OK | MB_ICONINFORMATION);
}
