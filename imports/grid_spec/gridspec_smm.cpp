/*
 * Opens a list window for the objects of one spreadsheet class and keeps it findable by name.
 * OpenSMMDocument checks the feed, builds the frame, then enters it in two places: the window map
 * here, which serves FindSMMWindow, and the library's open documents, which can close it. Creating
 * the frame runs OnCreate, which fills the list from the feed; OnDestroy takes the frame out of
 * both places.
 */
#include "imports/grid_spec/gridspec_smm.h"

#include "imports/grid_spec/gridspec.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/libraryeditors.h"

#include <map>

IMPLEMENT_DYNAMIC(CvlGXGridSpecMultiCompFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CvlGXGridSpecMultiCompFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kItemKeyLength = 14;
constexpr int kNameColumnWidth = 140;
constexpr int kDescriptionColumnWidth = 260;

std::map<std::string, CvlGXGridSpecMultiCompFrame*>& Windows()
{
    static std::map<std::string, CvlGXGridSpecMultiCompFrame*> windows;
    return windows;
}

// What the list shows of an object: a component's display name without its item key, an area's
// title; the object name when it has neither.
CString DescriptionOf(const CvlProjectObject& object)
{
    CString shown;
    // The name must be longer than the key to be used: 20 characters leave the last 6, while
    // exactly 14 would leave an empty text and so fall through to the area title.
    if (object.GetValue("Display Name", shown) && shown.GetLength() > kItemKeyLength)
        return shown.Mid(kItemKeyLength);
    if (object.GetValue("ArAreaSubAreaTitle", shown) && !shown.IsEmpty())
        return shown;
    return object.ObjectName();
}

} // namespace

// The members are declared with the project before the feed, so the feed is destroyed first, while
// the project is still held.
CvlGXGridSpecMultiCompFrame::CvlGXGridSpecMultiCompFrame(std::unique_ptr<CvlMultipleComponentUI> feed,
                                                         std::shared_ptr<const CvlProject> project, std::string name)
    : m_project(std::move(project)), m_feed(std::move(feed)), m_name(std::move(name))
{
}

// Defined here because the header only forward-declares the feed's class, and the unique_ptr needs
// the full type to delete it.
CvlGXGridSpecMultiCompFrame::~CvlGXGridSpecMultiCompFrame() = default;

int CvlGXGridSpecMultiCompFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const RECT none{0, 0, 0, 0};
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, none, this, kListId))
        return -1;
    m_list.InsertColumn(0, "Item", LVCFMT_LEFT, kNameColumnWidth);
    m_list.InsertColumn(1, "Description", LVCFMT_LEFT, kDescriptionColumnWidth);
    FillList();
    return 0;
}

void CvlGXGridSpecMultiCompFrame::FillList()
{
    for (int i = 0; i < m_feed->GetCount(); ++i) {
        const CvlProjectObject* object = m_feed->GetObjAt(i);
        if (!object)
            continue;
        // Appended at the current item count, not at i: skipped null objects leave no gap, so a
        // row number can be smaller than the object's index in the feed.
        const int row = m_list.InsertItem(m_list.GetItemCount(), object->ObjectName().c_str());
        m_list.SetItemText(row, 1, DescriptionOf(*object).c_str());
    }
}

void CvlGXGridSpecMultiCompFrame::OnDestroy()
{
    // Closed by the user or by name: either way the document is no longer open.
    Windows().erase(m_name);
    // When the close came by name, the entry has already been taken out and this call finds
    // nothing; when the user closed the window, this removes it.
    ForgetGXGridSpecDoc(m_name.c_str());
    CMDIChildWnd::OnDestroy();
}

int OpenSMMDocument(std::unique_ptr<CvlMultipleComponentUI> feed, std::shared_ptr<const CvlProject> project)
{
    // With no main window registered, or one that is not an MDI frame, the cast gives null and the
    // check below refuses.
    auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(GridSpecMainWindow()));
    CString name;
    // The order matters: the feed is tested before its class id is read, and the default name is
    // filled in before it is looked up among the open documents.
    if (!feed || !feed->IsValid() || !frame || !CvlZOVLib::GetDefaultMultiCompNameByClass(feed->ClassId(), name) ||
        IsGXGridSpecDocOpened(name.c_str()))
        return 0;
    auto* window = new CvlGXGridSpecMultiCompFrame(std::move(feed), std::move(project), name.str());
    if (!window->Create(nullptr, name.c_str(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                        frame)) {
        delete window;
        return 0;
    }
    Windows()[name.str()] = window;
    // The raw pointer stays good as long as the entry exists, because OnDestroy forgets the entry
    // before the frame is gone.
    OpenGXGridSpecDocWindow(name.c_str(), [window] { window->DestroyWindow(); });
    window->ActivateFrame();
    return 1;
}

CvlGXGridSpecMultiCompFrame* FindSMMWindow(const char* name)
{
    const auto found = name ? Windows().find(name) : Windows().end();
    return found == Windows().end() ? nullptr : found->second;
}
