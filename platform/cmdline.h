// The framework's reading of the program's command line: the shell command it asks for (open a
// file, create a new document, nothing ...) and whether the program was started to serve
// another program (embedded or as an automation server).
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

class CCommandLineInfo
{
public:
    enum ShellCommand
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // One argument: bFlag is set when it began with '-' or '/', which pszParam no longer holds.
    // Flags known here (any case): "Embedding", "Automation", "RegServer", "Regserver",
    // "UnregServer", "Unregister", "dde", "p", "pt". The first argument that is not a flag
    // names the file to open; further ones go to "pt" printing or are ignored.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

private:
    void ParseFlag(const CString& flag);
    void ParseFileArgument(const char* pszParam);
};
