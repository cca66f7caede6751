// The framework's command-line reading and the shell commands it leads to.
#include "platform/cmdline.h"

#include "platform/winapp.h"

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL /*bLast*/)
{
    if (bFlag)
        ParseFlag(CString(pszParam));
    else
        ParseFileArgument(pszParam);
}

// Case is ignored and unknown flags have no effect. When several flags choose a command, the last
// one wins.
void CCommandLineInfo::ParseFlag(const CString& flag)
{
    if (flag.CompareNoCase("pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (flag.CompareNoCase("p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (flag.CompareNoCase("Unregister") == 0 || flag.CompareNoCase("Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (flag.CompareNoCase("Regserver") == 0) {
        m_nShellCommand = AppRegister;
    } else if (flag.CompareNoCase("dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (flag.CompareNoCase("Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (flag.CompareNoCase("Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

// The first plain argument is the file; after /pt the next three name printer, driver and port,
// and further ones are dropped. So /pt a.txt P D X stores a.txt, P, D and X in that order.
void CCommandLineInfo::ParseFileArgument(const char* pszParam)
{
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo) {
        if (m_strPrinterName.IsEmpty())
            m_strPrinterName = pszParam;
        else if (m_strDriverName.IsEmpty())
            m_strDriverName = pszParam;
        else if (m_strPortName.IsEmpty())
            m_strPortName = pszParam;
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const auto& arguments = GetArguments();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        const BOOL last = i + 1 == arguments.size();
        // The emptiness test must come before the look at the first character. The sign is
        // stripped below, so -p and /p both reach ParseParam as p.
        const BOOL flag = !argument.IsEmpty() && (argument[0] == '-' || argument[0] == '/');
        rCmdInfo.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag, last);
    }
}

// TRUE tells the caller that the command needs nothing more here; FALSE leaves the work to the
// program.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNothing:
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDDE:
        // Documents are created and opened by the program's own commands; nothing to do here.
        return TRUE;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        // Not served by the framework on this system: the program handles what it needs.
        return FALSE;
    }
    // Reached for values outside the listed commands.
    return FALSE;
}
