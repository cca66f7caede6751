// The component list view: modes, column sets, rows and the texts of their cells.
#include "explorer/ZOVLstVw.h"

#include "basis/projbasisview.h"
#include "controller/itemlistinfo.h"
#include "controller/mainwindow.h"
#include "controller/zovshell.h"
#include "explorer/zovtestdoc.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "platform/placement.h"
#include "resources/explorer_images.h"
#include "resources/sort_arrows.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Feeds a virtual list from the project document: the control holds just a row count, and each
// text is computed when a notification asks for it. RebuildList drives everything in a fixed
// order: it empties the control, reads the currency, describes and inserts the columns, then sets
// the row count, sorts and restores the selection. GetMode is asked anew at each step and decides
// whether a row number means an index into the document's row ids (group mode) or into m_rowNames
// (attribute and basis modes). Display, search and double click all go through these same lookups.
IMPLEMENT_DYNCREATE(CZOVListView, CListView)

BEGIN_MESSAGE_MAP(CZOVListView, CListView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_NOTIFY(LVN_GETDISPINFO, CListView::kListId, &CZOVListView::OnGetDispInfo)
    ON_NOTIFY(LVN_ODFINDITEM, CListView::kListId, &CZOVListView::OnFindItem)
    ON_NOTIFY(NM_DBLCLK, CListView::kListId, &CZOVListView::OnListDoubleClick)
    ON_NOTIFY(NM_CLICK, CListView::kListId, &CZOVListView::OnListClick)
    ON_NOTIFY(NM_RCLICK, CListView::kListId, &CZOVListView::OnListRightClick)
    ON_NOTIFY(LVN_KEYDOWN, CListView::kListId, &CZOVListView::OnListKeyDown)
    ON_NOTIFY(LVN_BEGINDRAG, CListView::kListId, &CZOVListView::OnListBeginDrag)
    ON_MESSAGE(CZOVListView::kShowSelectedPageMessage, &CZOVListView::OnShowSelectedPage)
    ON_NOTIFY(HDN_ITEMCLICK, 0, &CZOVListView::OnHeaderItemClick)
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CZOVListView::OnHeaderItemChanged)
    ON_NOTIFY(NM_RCLICK, 0, &CZOVListView::OnHeaderRightClick)
    ON_COMMAND_RANGE(CZOVListView::kFirstColumnCommand, CZOVListView::kColumnSettingsCommand,
                     &CZOVListView::OnColumnCommand)
    ON_COMMAND_RANGE(CZOVListView::kFirstRecentFileCommand, CZOVListView::kLastRecentFileCommand,
                     &CZOVListView::OnRecentFile)
END_MESSAGE_MAP()

namespace {

// The list view activated last. Cleared when that view is destroyed, so the basis view never
// reaches a view that is gone.
CZOVListView* g_lastActiveListView = nullptr;

// Severity 2 gives "Warn"; a value outside 0 to 3 gives an empty cell instead of reading past the
// table.
const char* ListSeverityText(int severity)
{
    static const char* const kWords[] = {"Fatal", "Error", "Warn", "Info"};
    return severity >= 0 && severity < 4 ? kWords[severity] : "";
}

// The model code whole, as the palette, the cost tables and the evaluation report show it: its
// first letter is part of the code here, and a code without it names no model.
CString ShownModel(const char* model)
{
    return CString(model ? model : "");
}

// Falls back to the plain name only when the display name is null; an empty display name is shown
// as it is.
CString DisplayNameOf(const CZOVObjTreeNode& node)
{
    return CString(node.DisplayName() ? node.DisplayName() : node.Name());
}

// The attribute rows of a single component, in order; the two conditional rows are named here.
constexpr const char* kStructureTagRow = "Structure Tag";
constexpr const char* kSchedulingRow = "Create Detailed Scheduling Data";
// FillRows recognises the conditional rows by comparing pointers, so the table must hold the two
// constants themselves, not equal literals. The spellings must also match those tested in
// GetAttributeValue, or the row's value stays empty.
const char* const kAttributeRows[] = {
    "Item", "User Tag Number", kStructureTagRow, "Item Description", "Model", "Equipment Cost", "Direct Cost",
    "Installation Bulks", "Error", "Status", "Verified", kSchedulingRow, "Area Name", "Report Group",
    "Order Number", "No. Items",
};

} // namespace

double LeadingNumber(const char* text)
{
    return text ? std::strtod(text, nullptr) : 0.0;
}

CZOVListView::CZOVListView() = default;

// OnDestroy clears the pointer when the window goes; this covers a view deleted without that
// message.
CZOVListView::~CZOVListView()
{
    if (g_lastActiveListView == this)
        g_lastActiveListView = nullptr;
}

CZOVListView* CZOVListView::GetLastActive()
{
    return g_lastActiveListView;
}

// Null when no document is attached or it is of another type, which is why the callers test the
// result.
CZovtestDoc* CZOVListView::GetDocument() const
{
    return dynamic_cast<CZovtestDoc*>(CView::GetDocument());
}

// The basis test comes first, so view mode 1 wins even while a component is shown. Without a
// document the answer is Group, whose row lookups then find nothing.
CZOVListView::Mode CZOVListView::GetMode() const
{
    const CZovtestDoc* doc = GetDocument();
    if (doc && doc->GetViewMode() == 1)
        return Mode::Basis;
    if (doc && doc->IsComponentShown())
        return Mode::Attribute;
    return Mode::Group;
}

ZovShell* CZOVListView::GetShell() const
{
    const CZovtestDoc* doc = GetDocument();
    return doc ? doc->GetShell() : nullptr;
}

CZOVObjTreeNode* CZOVListView::GetNode(DWORD_PTR id) const
{
    const CZovtestDoc* doc = GetDocument();
    CZOVObjTree* tree = doc ? doc->GetObjectTree() : nullptr;
    return tree ? tree->GetNode(id) : nullptr;
}

// 0 stands for "no such row", so a row number gone stale after the document's ids shrank is
// harmless to callers that test for 0.
DWORD_PTR CZOVListView::GetRowId(int row) const
{
    CZovtestDoc* doc = GetDocument();
    if (!doc || row < 0)
        return 0;
    const std::vector<DWORD_PTR>& ids = doc->GetRowIds();
    return row < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(row)] : 0;
}

// Ids are appended and the list is not cleared first, so pass an empty one: the result tells
// whether the list holds anything, not whether this call added to it.
BOOL CZOVListView::GetSelectedIds(CIdList& ids) const
{
    CListCtrl& list = GetListCtrl();
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        if (const DWORD_PTR id = GetRowId(row))
            ids.AddTail(id);
    return ids.IsEmpty() ? FALSE : TRUE;
}

// ---- Creation and updates ----

BOOL CZOVListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // LVS_OWNERDATA has to be set before the window exists, since it cannot be switched on later.
    // LVS_SHOWSELALWAYS keeps the selected rows marked while another window has the focus.
    cs.style |= LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
    return CListView::PreCreateWindow(cs);
}

int CZOVListView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // kMappedComponentImage and kComponentImage are indexes into this list, so they depend on the
    // order in which AddExplorerImages adds the pictures.
    m_rowImages.Create(16, 16, ILC_MASK, 25, 25);
    resources::AddExplorerImages(m_rowImages);
    GetListCtrl().SetImageList(&m_rowImages, LVSIL_SMALL);
    m_headerImages.Create(16, 16, ILC_MASK, 2, 0);
    resources::AddSortArrowImages(m_headerImages);
    // Registration needs the list's window, so it waits until the base class has created it.
    m_dropTarget = std::make_unique<CZOVListDropTarget>();
    m_dropTarget->Register(this);
    g_lastActiveListView = this;
    return 0;
}

void CZOVListView::OnDestroy()
{
    GetListCtrl().DeleteAllItems();
    // The drop target is revoked while the window still exists, as its registration is bound to
    // that window.
    if (m_dropTarget)
        m_dropTarget->Revoke();
    if (g_lastActiveListView == this)
        g_lastActiveListView = nullptr;
    CListView::OnDestroy();
}

void CZOVListView::OnSetFocus(CWnd* pOldWnd)
{
    g_lastActiveListView = this;
    CListView::OnSetFocus(pOldWnd);
}

void CZOVListView::OnInitialUpdate()
{
    CListView::OnInitialUpdate();
    GetListCtrl().SetExtendedStyle(GetListCtrl().GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    RebuildList();
}

void CZOVListView::OnUpdate(CView*, LPARAM, CObject*)
{
    // Updates that do not touch the list are ignored, because a rebuild would throw away the rows,
    // the selection and the scroll position.
    const CZovtestDoc* doc = GetDocument();
    if (doc && doc->IsListChanged())
        RebuildList();
}

void CZOVListView::OnRecentFile(UINT id)
{
    ZovShell* shell = GetShell();
    ZovMainWindow* frame = shell ? ZovMainWindow::FromHandle(shell->GetMainWindow()) : nullptr;
    // The command ids are consecutive, so the first one gives index 0.
    if (frame)
        frame->OpenRecentProject(static_cast<int>(id - kFirstRecentFileCommand));
}

// ---- Rows ----

BOOL CZOVListView::RebuildList()
{
    CListCtrl& list = GetListCtrl();
    // DeleteColumn(0) fails once no column is left, which ends the loop.
    while (list.DeleteColumn(0)) {
    }
    list.DeleteAllItems();
    m_rowNames.clear();
    if (GetMode() == Mode::Basis) {
        // Basis mode takes its rows from the selected basis key instead of FillRows, and the null
        // is fine because the entry parameter is not used.
        BuildAttributeColumns();
        InsertColumns();
        GetBasisItemListItems(nullptr);
        return TRUE;
    }
    m_currency.Empty();
    // Without a node shown there are no columns to title; the basis file is left alone.
    if (CZovtestDoc* doc = GetDocument(); doc && doc->IsListShown()) {
        doc->GetCurrencySymbol(m_currency);
        // FormatCost trims the unit it finds before comparing it with this text; stray spaces here
        // would make the project's own currency appear as a foreign unit in the cost cells.
        m_currency.Trim();
    }
    BuildColumns();
    InsertColumns();
    FillRows();
    return TRUE;
}

// Clearing comes before the tests, so a list with no node shown ends up without columns and not
// with those of the previous node.
void CZOVListView::BuildColumns()
{
    m_columns.Clear();
    const CZovtestDoc* doc = GetDocument();
    if (!doc || !doc->IsListShown())
        return;
    if (doc->IsComponentShown())
        BuildAttributeColumns();
    else
        BuildComponentColumns();
}

// Exact counterpart of IncludesScheduling: one of the two is true and the other false. Without a
// shell the structure tag is included and scheduling is not.
bool CZOVListView::IncludesStructureTag() const
{
    const ZovShell* shell = GetShell();
    return !(shell && shell->IsEdition(Edition::RXT));
}

bool CZOVListView::IncludesScheduling() const
{
    const ZovShell* shell = GetShell();
    return shell && shell->IsEdition(Edition::RXT);
}

// The arguments are defaults; LoadColumn then gets the descriptor just added, taken as the last in
// the list, to apply the user's settings to it. A column that could not be added is skipped, as
// the last descriptor would then be another column's.
void CZOVListView::AddColumn(int id, const char* title, int width, int position)
{
    if (!m_columns.Add(id, title, width, 1, position, position))
        return;
    LoadColumn(id, *m_columns.GetAt(m_columns.GetCount() - 1));
}

// The last argument is the default position and is independent of the order of the calls: "No.
// Items" is added last but stands at 5. A column left out leaves a gap (4 without the structure
// tag, 12 without scheduling), and the others keep their numbers.
void CZOVListView::BuildComponentColumns()
{
    AddColumn(kItem, "Item", 60, 0);
    AddColumn(kUserTag, "User Tag Number", 96, 1);
    if (IncludesStructureTag())
        AddColumn(kStructureTag, "Structure Tag", 96, 4);
    AddColumn(kDescription, "Item Description", 200, 2);
    AddColumn(kModel, "Model", 130, 3);
    AddColumn(kEquipmentCost, "Equipment Cost", 150, 6);
    ApplyCostTitle(kEquipmentCost, "Equipment Cost");
    AddColumn(kDirectCost, "Direct Cost", 150, 7);
    ApplyCostTitle(kDirectCost, "Direct Cost");
    AddColumn(kInstallationBulks, "Installation Bulks", 200, 8);
    AddColumn(kError, "Error", 60, 9);
    AddColumn(kStatus, "Status", 60, 10);
    AddColumn(kVerified, "Verified", 60, 11);
    if (IncludesScheduling())
        AddColumn(kScheduling, "Create Detailed Scheduling Data", 100, 12);
    AddColumn(kAreaName, "Area Name", 150, 13);
    AddColumn(kReportGroup, "Report Group Name", 150, 14);
    AddColumn(kOrderNumber, "Order Number", 60, 15);
    AddColumn(kNumberItems, "No. Items", 60, 5);
}

// SortText takes sub item 1 for the name and 2 for the value, so the zero-width blank column must
// stay in front to occupy sub item 0. The blank column has no settings loaded.
void CZOVListView::BuildAttributeColumns()
{
    m_columns.Clear();
    m_columns.Add(kAttributeBlank, "", 0, 1, 0, 0);
    m_columns.Add(kAttributeName, "Attribute", 150, 1, 0, 0);
    m_columns.Add(kAttributeValue, "Value", 250, 1, 0, 0);
    LoadColumn(kAttributeName, *m_columns.FindById(kAttributeName));
    LoadColumn(kAttributeValue, *m_columns.FindById(kAttributeValue));
}

void CZOVListView::SetRowCount(int count)
{
    GetListCtrl().SetItemCount(count);
}

void CZOVListView::FillRows()
{
    CZovtestDoc* doc = GetDocument();
    if (!doc || !doc->IsListShown())
        return;
    if (GetMode() == Mode::Attribute) {
        for (const char* name : kAttributeRows) {
            // Pointer comparison, valid because kAttributeRows holds these very constants.
            if ((name == kStructureTagRow && !IncludesStructureTag()) || (name == kSchedulingRow && !IncludesScheduling()))
                continue;
            m_rowNames.emplace_back(name);
        }
        SetRowCount(static_cast<int>(m_rowNames.size()));
        return;
    }
    // The count is set before sorting and selecting, since both work on rows the control must
    // already know.
    const int count = static_cast<int>(doc->GetRowIds().size());
    if (count > 0)
        SetRowCount(count);
    // Each sort is tried only when the one before it returned FALSE: the saved sort, then the
    // order number, then the description. With fewer than two rows they all decline and the order
    // stays as it is.
    if (doc->GetSortOnRebuild()) {
        int column = 0;
        BOOL ascending = TRUE;
        if (!(LoadSort(column, ascending) && SortByColumn(column, ascending)) && !SortByColumn(kOrderNumber, TRUE))
            SortByColumn(kDescription, TRUE);
    }
    // What is remembered is a row number, not an id, so it is applied after the sort and dropped
    // when the list has become too short for it.
    const int remembered = doc->GetSelectedRow();
    if (remembered >= 0 && remembered < count) {
        CListCtrl& list = GetListCtrl();
        list.SetItemState(remembered, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.EnsureVisible(remembered, FALSE);
    }
    // Switching the sort off therefore lasts for one filled rebuild; the next one sorts again.
    doc->SetSortOnRebuild(1);
}

// ---- Cell texts ----

CString CZOVListView::FormatCost(const char* text, const CString& currency)
{
    // An empty cost stays an empty cell and does not become "0".
    if (!text || !*text)
        return CString();
    char* rest = nullptr;
    // strtod leaves rest at the first character after the number, which is where the unit begins.
    // With the currency "USD", "1250.75 USD" gives "1250" and "1250.75 EUR" gives "1250 EUR". A
    // text without a number is all unit with the value 0, so "n/a" gives "0 n/a".
    const double value = std::strtod(text, &rest);
    CString unit(rest ? rest : "");
    unit.Trim();
    CString shown;
    // Cuts the fraction towards zero and does not round: 99.9 becomes 99 and -3.9 becomes -3.
    const long whole = static_cast<long>(std::trunc(value));
    if (!unit.IsEmpty() && unit != currency)
        shown.Format("%ld %s", whole, unit.c_str());
    else
        shown.Format("%ld", whole);
    return shown;
}

// The node's data value is the address of its list record, owned elsewhere; both pointers are
// borrowed and should not be kept beyond the call that needs them. On false, node may still be set
// while info is null.
bool CZOVListView::RowRecord(int row, const CZOVObjTreeNode*& node, const CZOVItemListInfo*& info) const
{
    const DWORD_PTR id = GetRowId(row);
    node = id ? GetNode(id) : nullptr;
    info = node ? reinterpret_cast<const CZOVItemListInfo*>(node->GetData()) : nullptr;
    return info != nullptr;
}

// The tree first resolves the component to its source and area, and the area's own node then
// supplies the display name. When that node is missing or its display name is empty, the area name
// from the first lookup is used; an id the tree cannot resolve gives an empty text.
CString CZOVListView::AreaNameOf(DWORD_PTR id) const
{
    const CZovtestDoc* doc = GetDocument();
    const CZOVObjTree* tree = doc ? doc->GetObjectTree() : nullptr;
    CString source, area, name;
    if (!tree || !tree->GetInfoVlComp(id, source, area, name))
        return CString();
    const CZOVObjTreeNode* areaNode = tree->GetAreaNode(source.c_str(), area.c_str());
    if (areaNode && areaNode->DisplayName() && *areaNode->DisplayName())
        return CString(areaNode->DisplayName());
    return area;
}

// Serves the cells of group mode and most rows of attribute mode, so a change here shows in both.
// The costs differ: GetAttributeValue answers those two rows itself and never gets here for them.
CString CZOVListView::ComponentText(int columnId, const CZOVObjTreeNode& node, const CZOVItemListInfo& info) const
{
    switch (columnId) {
    case kDescription: return DisplayNameOf(node);
    case kModel: return ShownModel(node.Model());
    case kUserTag: return info.GetUserTag();
    case kStructureTag: return info.GetStructureTag();
    case kStatus: return info.GetStatus();
    case kDirectCost: return FormatCost(info.GetDirectCost().c_str(), m_currency);
    case kVerified: return info.GetVerified();
    case kScheduling: return IncludesScheduling() ? info.GetScheduleDetails() : CString();
    case kOrderNumber: return info.GetOrderNumber();
    case kAreaName: return AreaNameOf(node.Id());
    case kItem: return info.GetReferenceNumber();
    case kInstallationBulks: return info.GetInstallationBulks();
    case kEquipmentCost: return FormatCost(info.GetEquipmentCost().c_str(), m_currency);
    case kReportGroup: return info.GetReportGroupTitle();
    case kError: return ListSeverityText(info.GetErrInfo().GetSeverity());
    case kNumberItems: return info.GetNumberItems();
    default: return CString();
    }
}

CString CZOVListView::GetCellText(int row, int subItem) const
{
    const CZOVObjTreeNode* node = nullptr;
    const CZOVItemListInfo* info = nullptr;
    if (!RowRecord(row, node, info))
        return CString();
    // A sub item is a place among the columns, not a column id, so it is translated through
    // m_columns first.
    return ComponentText(m_columns.IdAtSubItem(subItem), *node, *info);
}

// Reads the single component the document shows, not a list row; the row is identified by its name
// alone.
CString CZOVListView::GetAttributeValue(const CString& name) const
{
    const CZovtestDoc* doc = GetDocument();
    const DWORD_PTR id = doc ? doc->GetNodeId() : 0;
    const CZOVObjTreeNode* node = id ? GetNode(id) : nullptr;
    const auto* info = node ? reinterpret_cast<const CZOVItemListInfo*>(node->GetData()) : nullptr;
    if (!info)
        return CString();
    static const struct { const char* row; int column; } kPlainRows[] = {
        {"Item", kItem}, {"User Tag Number", kUserTag}, {"Structure Tag", kStructureTag},
        {"Item Description", kDescription}, {"Model", kModel}, {"Installation Bulks", kInstallationBulks},
        {"Error", kError}, {"Status", kStatus}, {"Verified", kVerified},
        {"Create Detailed Scheduling Data", kScheduling}, {"Area Name", kAreaName},
        {"Report Group", kReportGroup}, {"Order Number", kOrderNumber}, {"No. Items", kNumberItems},
    };
    // Unlike the group cell, this keeps the fraction and appends the currency after two spaces:
    // "1250.75" with "USD" reads "1250.75  USD". An empty cost gets no currency.
    if (name == "Equipment Cost") {
        CString cost = info->GetEquipmentCost();
        if (!cost.IsEmpty())
            cost += "  " + m_currency;
        return cost;
    }
    if (name == "Direct Cost")
        return info->GetDirectCost();
    for (const auto& plain : kPlainRows)
        if (name == plain.row)
            return ComponentText(plain.column, *node, *info);
    return CString();
}

// Gives the text of a cell in whichever mode is current, and OnGetDispInfo and OnFindItem use it
// too for the two-column modes. There sub item 0 is the blank column and yields an empty text.
CString CZOVListView::SortText(int row, int subItem) const
{
    if (GetMode() == Mode::Group)
        return GetCellText(row, subItem);
    if (row < 0 || row >= static_cast<int>(m_rowNames.size()))
        return CString();
    const CString& name = m_rowNames[static_cast<std::size_t>(row)];
    if (subItem == 1)
        return name;
    if (subItem != 2)
        return CString();
    return GetMode() == Mode::Basis ? GetBasisValue(name) : GetAttributeValue(name);
}

// ---- Owner data ----

void CZOVListView::OnGetDispInfo(NMHDR* hdr, LRESULT*)
{
    LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(hdr)->item;
    const Mode mode = GetMode();
    if (mode == Mode::Group) {
        const CZovtestDoc* doc = GetDocument();
        // The row is checked against the document's present ids, because the control may still ask
        // for rows it was told of earlier; such a request is left unanswered.
        if (!doc || item.iItem < 0 || item.iItem >= static_cast<int>(const_cast<CZovtestDoc*>(doc)->GetRowIds().size()))
            return;
        // The picture belongs to the "Item" column wherever that column stands, so its sub item is
        // looked up at each request.
        if ((item.mask & LVIF_IMAGE) && m_columns.SubItemOf(kItem) == item.iSubItem) {
            const CZOVObjTree* tree = doc->GetObjectTree();
            item.iImage = tree && tree->IsMappedVlComp(GetRowId(item.iItem)) ? kMappedComponentImage : kComponentImage;
        }
    } else if (item.iItem < 0 || item.iItem >= static_cast<int>(m_rowNames.size()) || item.iSubItem >= m_columns.GetCount()) {
        return;
    }
    // The buffer belongs to the control, so nothing is written when text was not asked for or
    // there is no room even for the terminator.
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0)
        return;
    const CString text = mode == Mode::Group ? GetCellText(item.iItem, item.iSubItem) : SortText(item.iItem, item.iSubItem);
    // One character is kept for the terminator: with cchTextMax 260 at most 259 characters are
    // copied and a longer text is cut.
    const std::size_t length = std::min<std::size_t>(text.GetLength(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::memcpy(item.pszText, text.c_str(), length);
    item.pszText[length] = '\0';
}

// The control stores no texts in owner-data mode, so it cannot search by itself when the user
// types; the view has to answer with a row, or -1 for no match.
void CZOVListView::OnFindItem(NMHDR* hdr, LRESULT* result)
{
    const auto* find = reinterpret_cast<const NMLVFINDITEM*>(hdr);
    *result = -1;
    if (!(find->lvfi.flags & LVFI_STRING) || !find->lvfi.psz)
        return;
    const int count = GetListCtrl().GetItemCount();
    if (count <= 0)
        return;
    // A start outside the list, such as -1, begins at row 0. The modulo below carries the search
    // past the end: with 5 rows and start 3 the order is 3, 4, 0, 1, 2.
    const int start = find->iStart >= 0 && find->iStart < count ? find->iStart : 0;
    const std::size_t wanted = std::strlen(find->lvfi.psz);
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        const CString text = GetMode() == Mode::Group ? GetCellText(row, 0) : SortText(row, 0);
        // Only the first characters are compared, so a partly typed text finds its row; upper and
        // lower case differ.
        if (std::strncmp(text.c_str(), find->lvfi.psz, wanted) == 0) {
            *result = row;
            return;
        }
    }
}

void CZOVListView::OnListDoubleClick(NMHDR* hdr, LRESULT*)
{
    if (GetMode() == Mode::Basis) {
        // The basis entry shown opens as a double click on it in the basis view would.
        const CBasisEntry* entry = GetSelectedBasisEntry();
        const ZovShell* shell = GetShell();
        if (entry && entry->IsEditable() && shell && shell->GetBasisView())
            shell->GetBasisView()->DisplaySelected();
        return;
    }
    ZovShell* shell = GetShell();
    CZovtestDoc* doc = GetDocument();
    if (!shell || !doc)
        return;
    // The click point is relative to the list's client area, while the shell is handed screen
    // coordinates.
    POINT screen = reinterpret_cast<NMITEMACTIVATE*>(hdr)->ptAction;
    ClientToScreen(GetListCtrl().GetSafeHwnd(), &screen);
    if (GetMode() == Mode::Attribute) {
        // Every attribute row describes the same component, so the row that was hit does not
        // matter.
        if (doc->GetNodeId())
            shell->OnDblClkItem(doc->GetNodeId(), screen.x, screen.y, 0);
        return;
    }
    // Remembered so that FillRows can select the row again after a rebuild; -1 means there is no
    // mark and the earlier value stays.
    const int mark = GetListCtrl().GetSelectionMark();
    if (mark >= 0)
        doc->SetSelectedRow(mark);
    CIdList ids;
    // With several rows selected, the double click acts on the topmost selected one that has an
    // id.
    if (GetSelectedIds(ids))
        shell->OnDblClkComponent(ids.GetAt(0), screen.x, screen.y);
}
