#include "imports/help/htmlhelp.h"

#include "platform/process.h"

namespace {
CString g_helpFile;
}

int InitHTMLHelp(const char* helpFile)
{
    g_helpFile = helpFile ? helpFile : "";
    return g_helpFile.IsEmpty() ? 0 : 1;
}

const CString& HTMLHelpFile()
{
    return g_helpFile;
}

int DisplayHTMLHelp(const char* address)
{
    return address && *address && platform::OpenWithDesktop(address) ? 1 : 0;
}

void CloseHTMLHelp()
{
    g_helpFile.Empty();
}
