/*
 * Hands workbooks to the desktop's spreadsheet program and reads cells back from workbook files.
 * One group of functions works through a held link: xlBringExcelToTop makes it, xlVLSReLoad needs
 * it to write and open the results, and xlUnload frees it. The other group works through a session
 * number from xlSynInitialize, which selects an entry in a shared table of opened workbooks until
 * xlSynRelease removes it. xlSynGetCellText needs neither, as it reads the file directly.
 */
#include "imports/spreadsheet_bridge/xlbridge.h"

#include "imports/spreadsheet_bridge/resultsworkbook.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/xlsxreader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <map>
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
    // The desktop is asked on every call, even with a link already held, so a program that has
    // since gone is noticed.
    std::string program = platform::DesktopProgramFor(kWorkbookType);
    if (program.empty())
        return 0;
    // A held link is kept as it is; a new one belongs to the caller until it is passed to
    // xlUnload.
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
    // An empty folder text means the folder the workbook itself goes to, while a null one is
    // refused above.
    if (sheets.empty())
        sheets = platform::FolderOf(workbook);
    if (!xlbridge::WriteResultsWorkbook(sheets, workbook))
        return 0;
    return platform::OpenWithDesktop(workbook) ? 1 : 0;
}

// The handle comes by value, so the caller's own pointer is not cleared and must not be used
// afterwards.
int xlUnload(HXLAPP handle)
{
    if (!handle)
        return 0;
    delete handle;
    return 1;
}

int xlSynUninitialize(int session)
{
    return xlSynRelease(session);
}

namespace {

// The workbooks each running session opened: their paths by file name in lower case.
std::map<int, std::map<std::string, std::string>>& SynSessions()
{
    static std::map<int, std::map<std::string, std::string>> sessions;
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
    // The link serves only to test that the desktop has a program for workbooks; the session does
    // not keep it.
    HXLAPP link = nullptr;
    if (!xlBringExcelToTop(&link))
        return 0;
    xlUnload(link);
    static int lastSession = 0;
    // Counting up before use makes the first session 1, which leaves 0 free to mean failure;
    // numbers are not reused after a release.
    const int session = ++lastSession;
    // Indexing creates the empty entry that marks the session as running; the other functions use
    // find, so an unknown number never starts one.
    SynSessions()[session];
    return session;
}

int xlSynReload(int session, const char* path, int)
{
    const auto found = SynSessions().find(session);
    if (found == SynSessions().end() || !path || !platform::FileExists(path) || !platform::OpenWithDesktop(path))
        return 0;
    // Recorded only after a successful handover. The key is the bare file name, so opening
    // "a/Run.xlsx" and then "b/run.xlsx" leaves one entry with the second path.
    found->second[LowerFileName(path)] = path;
    return 1;
}

int xlSynRelease(int session)
{
    return SynSessions().erase(session) ? 1 : 0;
}

int xlSynSave(int session, const char* workbook)
{
    const auto found = SynSessions().find(session);
    if (found == SynSessions().end() || !workbook)
        return 0;
    const auto opened = found->second.find(LowerFileName(workbook));
    return opened != found->second.end() && platform::FileExists(opened->second) ? 1 : 0;
}

int xlSynGetCellText(const char* path, const char* sheet, const char* cell, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    if (!path || !sheet || !cell)
        return 0;
    const std::string reference(cell);
    const int column = platform::XlsxColumnOf(reference);
    const std::size_t digits = reference.find_first_of("0123456789");
    // After the first digit only digits may follow: "B2" passes with row 2, while "B" and "B2C"
    // are refused.
    if (column == 0 || digits == std::string::npos ||
        reference.find_first_not_of("0123456789", digits) != std::string::npos)
        return 0;
    // strtol caps an overlong number at the largest long, which the row limit then refuses.
    const long row = std::strtol(reference.c_str() + digits, nullptr, 10);
    if (row < 1 || row > platform::kXlsxLastRow)
        return 0;
    std::string reason;
    const std::unique_ptr<platform::XlsxWorkbook> book = platform::XlsxWorkbook::Open(path, &reason);
    const std::optional<platform::XlsxSheet> read = book ? book->ReadSheet(sheet, &reason) : std::nullopt;
    if (!read)
        return 0;
    const std::string text = read->Text(row, column);
    // One byte is reserved for the terminator, so a size of 1 yields an empty text; a cut text
    // still counts as read.
    const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(size - 1));
    text.copy(buffer, kept);
    buffer[kept] = '\0';
    return 1;
}
