#include "imports/spreadsheet_bridge/xlbridge.h"

#include "imports/spreadsheet_bridge/resultsworkbook.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

struct XLAPPLICATION
{
    std::string program;
};

namespace {

// Any workbook name serves: the desktop chooses its program by the extension.
constexpr const char* kWorkbookType = "ZOVWB.xlsx";

} // namespace

int xlBringExcelToTop(HXLAPP* handle)
{
    if (!handle)
        return 0;
    std::string program = platform::DesktopProgramFor(kWorkbookType);
    if (program.empty())
        return 0;
    if (!*handle)
        *handle = new XLAPPLICATION{std::move(program)};
    return 1;
}

int xlVLSReLoad(HXLAPP handle, const char* workbookPath, const char*, const char* folder)
{
    if (!handle || !workbookPath || !*workbookPath || !folder)
        return 0;
    const std::string workbook = platform::WithExtension(platform::NativePath(workbookPath), ".xlsx");
    std::string sheets = platform::NativePath(folder);
    if (sheets.empty())
        sheets = platform::FolderOf(workbook);
    if (!xlbridge::WriteResultsWorkbook(sheets, workbook))
        return 0;
    return platform::OpenWithDesktop(workbook) ? 1 : 0;
}

int xlUnload(HXLAPP handle)
{
    if (!handle)
        return 0;
    delete handle;
    return 1;
}

int xlSynUninitialize(int)
{
    return 1;
}

namespace {

// The workbooks each running session opened, by file name in lower case.
std::map<int, std::set<std::string>>& SynSessions()
{
    static std::map<int, std::set<std::string>> sessions;
    return sessions;
}

std::string LowerFileName(const char* path)
{
    std::string name = path ? platform::FileNameOf(path) : std::string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

} // namespace

int xlFindBookWindow(const char*)
{
    return 0;
}

int xlSynIsBookOpen(const char* workbook, int session)
{
    const auto found = SynSessions().find(session);
    return found != SynSessions().end() && found->second.count(LowerFileName(workbook)) ? 1 : 0;
}

int xlSynInitialize()
{
    HXLAPP link = nullptr;
    if (!xlBringExcelToTop(&link))
        return 0;
    xlUnload(link);
    static int lastSession = 0;
    const int session = ++lastSession;
    SynSessions()[session];
    return session;
}

int xlSynReload(int session, const char* path, int)
{
    const auto found = SynSessions().find(session);
    if (found == SynSessions().end() || !path || !platform::FileExists(path) || !platform::OpenWithDesktop(path))
        return 0;
    found->second.insert(LowerFileName(path));
    return 1;
}

int xlSynRelease(int session)
{
    return SynSessions().erase(session) ? 1 : 0;
}
