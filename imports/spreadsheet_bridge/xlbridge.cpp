#include "imports/spreadsheet_bridge/xlbridge.h"

#include "imports/spreadsheet_bridge/resultsworkbook.h"
#include "platform/paths.h"
#include "platform/process.h"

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
