// Requests other programs send the running workbench: the spreadsheet program's and the
// process visualiser's. The visualiser's request file lies in the shared "WorkingDir", where
// any program may write: it is read as untrusted text.
#include "controller/zovshell.h"

#include "controller/zovshell_lifecycle.h"
#include "explorer/zovviews.h"
#include "imports/status_bar/statusbar.h"
#include "platform/paths.h"
#include "platform/wnd.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

constexpr const char* kVisualiserRequestFile = "PROCV001.TMP";
constexpr std::size_t kRequestLineLimit = 254;
constexpr long kKindWithoutComponent = 4;

struct VisualiserRequest
{
    long kind = 0;
    std::string reference;
};

bool HasControlCharacter(const std::string& line)
{
    for (const unsigned char c : line)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// One line of at most kRequestLineLimit bytes without its line end; nothing when the line is
// longer, holds a control character, or the file ends before it.
std::optional<std::string> RequestLine(std::istream& in)
{
    std::string line;
    char c = 0;
    while (in.get(c) && c != '\n') {
        if (line.size() > kRequestLineLimit)
            return std::nullopt;
        line += c;
    }
    if (line.empty() && !in)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kRequestLineLimit || HasControlCharacter(line))
        return std::nullopt;
    return line;
}

std::optional<VisualiserRequest> ReadRequestFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::optional<std::string> kindLine = RequestLine(in);
    if (!kindLine)
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    VisualiserRequest request;
    request.kind = std::strtol(kindLine->c_str(), &end, 10);
    if (errno != 0 || end == kindLine->c_str() || *end != '\0')
        return std::nullopt;
    if (request.kind == kKindWithoutComponent)
        return request;
    const std::optional<std::string> reference = RequestLine(in);
    if (!reference || reference->empty())
        return std::nullopt;
    request.reference = *reference;
    return request;
}

} // namespace

void ZovShell::OnSpreadsheetRequest(WPARAM request, LPARAM)
{
    status_write_simple("Processing spreadsheet request ...");
    if (request == 0)
        if (CWnd* window = CWnd::FromHandle(m_mainWindow))
            window->ShowWindow(SW_MAXIMIZE);
}

int ZovShell::ReadVisualiserRequest()
{
    const std::string file = platform::PathJoin(lifecycle::InstallDir("WorkingDir").str(), kVisualiserRequestFile);
    const std::optional<VisualiserRequest> request = ReadRequestFile(file);
    if (!request)
        return 0;
    if (request->kind == kKindWithoutComponent)
        return kKindWithoutComponent;
    const DWORD_PTR id = FindComponentId(request->reference.c_str());
    CZOVProjView* view = GetActiveProjectView();
    const HTREEITEM item = id && view ? view->FindItem(id) : nullptr;
    if (!item)
        return 0;
    view->EnsureVisible(item);
    view->SelectItem(item);
    return 1;
}

int ZovShell::OnVisualiserRequest()
{
    return IsProjectOpen() ? ReadVisualiserRequest() : 0;
}
