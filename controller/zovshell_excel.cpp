// The controller's side of the spreadsheet program: the "View Spreadsheets in Excel" setting,
// the held link to the program and the version check of the main window's enabling rules.
#include "controller/zovshell.h"
#include "controller/viewops.h"
#include "controller/installsettings.h"
#include "controller/resultlinks.h"

#include "imports/registry/vlregistry.h"
#include "imports/spreadsheet_bridge/xlbridge.h"
#include "platform/registry.h"

#include <cstdlib>
#include <string>

// Sets the flag and keeps it at once as the install setting "View Spreadsheets in Excel".
void ZovShell::SetViewSpreadsheetsInExcel(int on)
{
    m_install->showSpreadsheetsInExcel = on ? 1 : 0;
    VlRegSetInstallSetting("View Spreadsheets in Excel", on ? "On" : "Off");
}

int ZovShell::ViewOps::ExcelUnloadWorkbook(ZovShell& shell)
{
    if (!shell.m_results->workbook)
        return 0;
    xlUnload(shell.m_results->workbook);
    shell.m_results->workbook = nullptr;
    return 1;
}

int ZovShell::ViewOps::ExcelSyncUninitialize(int session)
{
    return xlSynUninitialize(session);
}

int IsExcelNewerThan11()
{
    constexpr DWORD kMaxText = 1024;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    char text[kMaxText] = {};
    DWORD size = kMaxText;
    DWORD type = 0;
    const LONG read = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(text), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ)
        return 0;
    // "Excel.Application.16": the version is the number after the last ".".
    const std::string value(text);
    const std::size_t last = value.rfind('.');
    if (last == std::string::npos)
        return 0;
    return std::atoi(value.c_str() + last + 1) > 11 ? 1 : 0;
}
