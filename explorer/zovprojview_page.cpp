// The project view's properties page: the selected item's name and messages as a small HTML
// page, written into a folder private to this process and shown by the property window.
#include "explorer/zovviews.h"

#include "controller/itemlistinfo.h"
#include "controller/zovshell.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/grid_spec/gridspec_frame.h"
#include "imports/object_tree/objtree.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

constexpr const char* kHeading = "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t%s </FONT> </B> <BR><BR>\n";
constexpr const char* kErrorLine = "<B> <FONT COLOR = RED SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\t\t%s </FONT> </B> <BR><BR>\n";
constexpr const char* kPlainLine = "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\t\t%s </FONT> </B> <BR><BR>\n";
constexpr const char* kIgnoreRecordId = "Ignore record ID";

// Whether the message begins with the word, compared without regard to case.
bool BeginsWith(const CString& message, const char* word)
{
    const CString start = message.Left(static_cast<int>(std::char_traits<char>::length(word)));
    return start.CompareNoCase(word) == 0;
}

// The page folder this process made, removed with its page when the process ends: the views of
// one process share it, so no single view may take it away.
struct OwnPageFolder
{
    std::string path;
    pid_t owner = 0;
};

OwnPageFolder& PageFolderToRemove()
{
    static OwnPageFolder folder;
    return folder;
}

void RemovePageFolder()
{
    // A forked child that ends through exit() must leave its parent's folder alone.
    if (PageFolderToRemove().owner == ::getpid())
        platform::DeleteTree(PageFolderToRemove().path);
}

// A folder of this process inside the user's private runtime folder (mode 0700), so that two
// running programs do not overwrite each other's page and nobody else can plant a link there.
std::string PrivatePageFolder()
{
    const std::string runtime = platform::RuntimeDir();
    if (runtime.empty())
        return {};
    const std::string folder = platform::PathJoin(runtime, "explorer-" + std::to_string(::getpid()));
    if (::mkdir(folder.c_str(), 0700) == 0) {
        if (PageFolderToRemove().owner == 0)
            std::atexit(RemovePageFolder);
        PageFolderToRemove() = {folder, ::getpid()};
    } else if (errno != EEXIST) {
        return {};
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 077) != 0)
        return {};
    return folder;
}

} // namespace

int CZOVProjView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZOVTreeCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    const std::string folder = PrivatePageFolder();
    if (!folder.empty())
        m_pagePath = platform::PathJoin(folder, kPageName).c_str();
    return 0;
}

CZOVProjView::~CZOVProjView()
{
    auto* window = dynamic_cast<CvlGXGridSpecPropWnd*>(GetPropWnd());
    if (window && !m_pagePath.IsEmpty() && window->GetShownPage() == m_pagePath)
        window->ShowPage("", kIgnoreRecordId);
}

CString CZOVProjView::BuildPropertiesPage(DWORD_PTR id) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    const auto* info = node ? reinterpret_cast<const CZOVItemListInfo*>(node->GetData()) : nullptr;
    if (!info)
        return CString();
    const CString heading = PageHeading(node->DisplayName() ? node->DisplayName() : "");
    CString lines;
    for (const CString& message : info->GetErrInfo().GetMessages()) {
        CString line;
        line.Format(BeginsWith(message, "Fatal") || BeginsWith(message, "Error") ? kErrorLine : kPlainLine,
                    message.c_str());
        lines += line;
    }
    CString page;
    page.Format("%s %s", heading.c_str(), lines.c_str());
    return page;
}

void CZOVProjView::WritePropertiesPage(DWORD_PTR id)
{
    ShowPropertiesPage(BuildPropertiesPage(id));
}

CString CZOVProjView::PageHeading(const CString& name)
{
    CString heading;
    heading.Format(kHeading, name.c_str());
    return heading;
}

void CZOVProjView::ShowPropertiesPage(const CString& page)
{
    if (m_pagePath.IsEmpty())
        return;
    // A page that cannot be written is left out without a message; the selection goes on.
    if (!platform::WriteFileAtomically(m_pagePath.str(), page.str()) ||
        ::chmod(m_pagePath.c_str(), 0600) != 0)
        return;
    if (auto* window = dynamic_cast<CvlGXGridSpecPropWnd*>(GetPropWnd()))
        window->ShowPage(m_pagePath.c_str(), kIgnoreRecordId);
}
