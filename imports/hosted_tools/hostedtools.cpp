#include "imports/hosted_tools/hostedtools.h"

#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <string>

namespace {

int g_closeCount = 0;

int TellNotAvailable(const char* tool)
{
    CString text;
    text.Format("%s is not available on this system.", tool);
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    return 0;
}

std::string InCurrentFolder(const char* workbook)
{
    return platform::PathJoin(platform::CurrentFolder(), workbook ? workbook : "");
}

} // namespace

void CloseExchangeAgent()
{
    ++g_closeCount;
}

int ExchangeAgentCloseCount()
{
    return g_closeCount;
}

int LaunchWebExchange(ZovShell*)
{
    return TellNotAvailable("The web exchange");
}

int ManageMilestones(HWND, const char*, const char*)
{
    return TellNotAvailable("The milestone manager");
}

int LaunchRiskAnalysis(const char*, int)
{
    return TellNotAvailable("Running the risk analysis");
}

int OpenRiskAnalysisFile(const char* workbook)
{
    const std::string path = InCurrentFolder(workbook);
    CString text;
    if (!workbook || !*workbook || !platform::FileExists(path)) {
        text.Format("The risk analysis file \"%s\" does not exist.", path.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
        return 0;
    }
    return platform::OpenWithDesktopReportingFailure(path, [path] {
        CString failure;
        failure.Format("The risk analysis file \"%s\" could not be opened: no program on this computer opened it.",
                       path.c_str());
        AfxMessageBox(failure.c_str(), MB_OK | MB_ICONWARNING);
    }) ? 1 : 0;
}

int DeleteRiskAnalysisFile(const char* workbook)
{
    if (!workbook || !*workbook)
        return 0;
    const std::string path = InCurrentFolder(workbook);
    ::DeleteFile(path.c_str());
    return platform::FileExists(path) ? 0 : 1;
}
