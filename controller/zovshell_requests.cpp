// Requests other programs send the running workbench: the spreadsheet program's and the
// process visualiser's. The visualiser's request file lies in the shared "WorkingDir", where
// any program may write: it is read as untrusted text.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/viewops.h"

#include "controller/visualiserrequest.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "imports/registry/installpath.h"
#include "imports/status_bar/statusbar.h"
#include "platform/paths.h"
#include "platform/wnd.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

constexpr const char* kVisualiserRequestFile = "PROCV001.TMP";
constexpr const char* kVisualiserRequestSource = "PROJ";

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
        if (line.size() > visualiser::kRequestLineLimit)
            return std::nullopt;
        line += c;
    }
    if (line.empty() && !in)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > visualiser::kRequestLineLimit || HasControlCharacter(line))
        return std::nullopt;
    return line;
}

// The component of the project source in the named area, or, without one, in the first area of
// the source that holds it.
DWORD_PTR FindRequestedComponent(const CZOVObjTree* tree, const char* component, const char* area)
{
    if (!tree)
        return 0;
    if (area && *area)
        return tree->GetVlCompId(kVisualiserRequestSource, area, component);
    CIdList areas;
    tree->GetSourceAreas(kVisualiserRequestSource, areas);
    for (int i = 0; i < areas.GetCount(); ++i) {
        CString source, name;
        if (!tree->GetInfoArea(areas.GetAt(i), source, name))
            continue;
        if (const DWORD_PTR id = tree->GetVlCompId(kVisualiserRequestSource, name.c_str(), component))
            return id;
    }
    return 0;
}

} // namespace

std::optional<visualiser::Request> visualiser::ParseRequest(std::istream& in)
{
    const std::optional<std::string> kindLine = RequestLine(in);
    if (!kindLine)
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    Request request;
    request.kind = std::strtol(kindLine->c_str(), &end, 10);
    if (errno != 0 || end == kindLine->c_str() || *end != '\0')
        return std::nullopt;
    if (request.kind == kKindWithoutComponent)
        return request;
    const std::optional<std::string> component = RequestLine(in);
    if (!component || component->empty())
        return std::nullopt;
    request.component = *component;
    // The area line is optional; a bad one makes the whole request unreadable.
    if (in.peek() != std::char_traits<char>::eof()) {
        const std::optional<std::string> area = RequestLine(in);
        if (!area)
            return std::nullopt;
        request.area = *area;
    }
    return request;
}

// Says so on the status bar; request 0 also maximises the main window.
void ZovShell::OnSpreadsheetRequest(WPARAM request, LPARAM)
{
    status_write_simple("Processing spreadsheet request ...");
    if (request == 0)
        if (CWnd* window = CWnd::FromHandle(m_mainWindow))
            window->ShowWindow(SW_MAXIMIZE);
}

int ZovShell::ViewOps::ReadVisualiserRequest(ZovShell& shell)
{
    const std::string file = platform::PathJoin(vlreg::InstallFolder("WorkingDir"), kVisualiserRequestFile);
    std::ifstream in(file, std::ios::binary);
    const std::optional<visualiser::Request> request = in ? visualiser::ParseRequest(in) : std::nullopt;
    if (!request)
        return 0;
    if (request->kind == visualiser::kKindWithoutComponent)
        return visualiser::kKindWithoutComponent;
    const DWORD_PTR id = FindRequestedComponent(shell.m_objTree, request->component.c_str(), request->area.c_str());
    CString source, area, name;
    if (!id || !shell.m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    return ViewOps::OpenComponentParametersByName(shell, kVisualiserRequestSource, area.c_str(), request->component.c_str());
}

int ZovShell::ViewOps::OpenComponentParametersByName(ZovShell& shell, const char* source, const char* area, const char* component)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetVlCompNode(source, area, component) : nullptr;
    if (!node)
        return 0;
    BasisOps::EditComponentParameters(shell, node->Id());
    return 1;
}

// The request of message 1235: read only while a project is open.
int ZovShell::OnVisualiserRequest()
{
    return IsProjectOpen() ? ViewOps::ReadVisualiserRequest(*this) : 0;
}
