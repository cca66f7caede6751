/*
 * Shows a P&ID record as a list of tables and reports back through the callback stored in that
 * record. Opening a document fills m_record from its file, the view makes one row per entry of
 * Tables(), and a double click builds the same list again and uses the row number as its index.
 * Row order and the order of Tables() therefore have to stay the same. Constructor and destructor
 * keep the list of open documents, without a lock.
 */
#include "imports/pid_document/piddoc.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CPIDDoc, CDocument)
IMPLEMENT_DYNCREATE(CPIDChildFrm, CFrameWnd)
IMPLEMENT_DYNCREATE(CPIDView, CListView)

BEGIN_MESSAGE_MAP(CPIDView, CListView)
    ON_NOTIFY(NM_DBLCLK, CListView::kListId, &CPIDView::OnTableDoubleClick)
END_MESSAGE_MAP()

namespace {

constexpr int kCloseCode = 0;
constexpr int kShowFileCode = 1;
constexpr const char* kMasterTableRole = "Master table";
constexpr const char* kCrossReferenceRole = "Cross-reference table";
constexpr int kLibraryColumnWidth = 200;
constexpr int kRoleColumnWidth = 140;
constexpr int kFileColumnWidth = 360;

// Holds plain pointers and owns none of them; an entry is valid because the destructor removes it.
std::vector<CPIDDoc*>& OpenDocuments()
{
    static std::vector<CPIDDoc*> documents;
    return documents;
}

} // namespace

CPIDDoc::CPIDDoc()
{
    OpenDocuments().push_back(this);
}

CPIDDoc::~CPIDDoc()
{
    auto& documents = OpenDocuments();
    // std::remove keeps the order of the remaining entries, so FirstOpen still gives the oldest
    // document left.
    documents.erase(std::remove(documents.begin(), documents.end(), this), documents.end());
}

CPIDDoc* CPIDDoc::FirstOpen()
{
    return OpenDocuments().empty() ? nullptr : OpenDocuments().front();
}

BOOL CPIDDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    // A failed read leaves m_record zeroed, so no callback of an earlier file survives it.
    return PIDTreeReadPIDDocument(lpszPathName, &m_record) ? TRUE : FALSE;
}

void CPIDDoc::OnCloseDocument()
{
    // The base class ends this document: keep what the call back needs first.
    const PIDDOCUMENTCALLBACK callback = m_record.callback;
    const std::string path = GetPathName().str();
    CDocument::OnCloseDocument();
    if (callback)
        callback(path.c_str(), kCloseCode);
}

std::vector<PidDocumentTable> CPIDDoc::Tables() const
{
    return {
        {m_record.systemTitle, kMasterTableRole, m_record.systemTable},
        {m_record.systemTitle, kCrossReferenceRole, m_record.systemCrossReference},
        {m_record.userTitle, kMasterTableRole, m_record.userTable},
        {m_record.userTitle, kCrossReferenceRole, m_record.userCrossReference},
    };
}

BOOL CPIDView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= LVS_REPORT | LVS_SHOWSELALWAYS;
    return CListView::PreCreateWindow(cs);
}

void CPIDView::OnInitialUpdate()
{
    CListView::OnInitialUpdate();
    CListCtrl& list = GetListCtrl();
    list.DeleteAllItems();
    // The rows are rebuilt on every call, but a second round of InsertColumn would duplicate the
    // headings.
    if (!m_columnsMade) {
        m_columnsMade = true;
        list.InsertColumn(0, "Library", LVCFMT_LEFT, kLibraryColumnWidth);
        list.InsertColumn(1, "Table", LVCFMT_LEFT, kRoleColumnWidth);
        list.InsertColumn(2, "File", LVCFMT_LEFT, kFileColumnWidth);
    }
    const auto* document = static_cast<const CPIDDoc*>(GetDocument());
    if (!document)
        return;
    int row = 0;
    for (const PidDocumentTable& table : document->Tables()) {
        list.InsertItem(row, table.title.c_str());
        list.SetItemText(row, 1, table.role.c_str());
        list.SetItemText(row, 2, table.path.c_str());
        ++row;
    }
}

void CPIDView::OnTableDoubleClick(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* document = static_cast<const CPIDDoc*>(GetDocument());
    // Gives -1 when no row is selected, as after a double click on empty space.
    const int row = GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
    if (!document || row < 0)
        return;
    const std::vector<PidDocumentTable> tables = document->Tables();
    // The callback gets the path of the table here, not that of the document as on closing.
    if (static_cast<std::size_t>(row) < tables.size() && document->Record().callback)
        document->Record().callback(tables[static_cast<std::size_t>(row)].path.c_str(), kShowFileCode);
}
