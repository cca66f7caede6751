// The component list's columns: the settings kept per mode, inserting the visible columns in
// their order, the sort arrows, the header menu, and sorting the rows by a column.
#include "explorer/ZOVLstVw.h"

#include "explorer/listcolsettings.h"
#include "explorer/zovtestdoc.h"
#include "imports/registry/vlregistry.h"
#include "platform/cursor.h"
#include "platform/menu.h"
#include "platform/waitcursor.h"

#include <algorithm>

namespace {

constexpr const char* kListViewsKey = "Settings\\WindowStates\\ListViews";
constexpr int kMinColumnWidth = 10;
constexpr int kMaxColumnWidth = 1000;
constexpr int kTitleReadLimit = 256;
constexpr int kTitleSaveLimit = 96;

CString ColumnKey(const CString& modeKey, int columnId)
{
    CString key;
    key.Format("%s\\Column-%d", modeKey.c_str(), columnId);
    return key;
}

bool ReadSetting(const CString& key, const char* value, int& number)
{
    DWORD read = 0;
    if (!VlRegGetProductInfoNumeric(HKEY_CURRENT_USER, key.c_str(), value, &read))
        return false;
    number = static_cast<int>(read);
    return true;
}

void WriteSetting(const CString& key, const char* value, int number)
{
    VlRegSetProductInfoNumeric(HKEY_CURRENT_USER, key.c_str(), value, static_cast<DWORD>(number));
}

} // namespace

bool CZOVListView::IsNumericColumn(int columnId)
{
    return columnId == kDirectCost || columnId == kOrderNumber || columnId == kItem || columnId == kEquipmentCost ||
           columnId == kNumberItems;
}

BOOL CZOVListView::IsSavingWindowStates()
{
    DWORD save = 0;
    return VlRegGetUserInfoDW("Settings\\WindowStates", "SaveWindowStates", &save) && save != 0 ? TRUE : FALSE;
}

CString CZOVListView::GetListViewSettingsKey() const
{
    const CZovtestDoc* doc = GetDocument();
    CString key(kListViewsKey);
    if (doc && doc->GetViewMode() == 1)
        return key + "\\Basis";
    key += doc && doc->IsProcessSide() ? "\\Process" : "\\Project";
    if (doc)
        key += doc->IsComponentShown() ? "\\SingleMode" : "\\GroupMode";
    return key;
}

int CZOVListView::LoadColumn(int columnId, CListVwColumn& column) const
{
    column.id = columnId;
    if (!IsSavingWindowStates())
        return 0;
    const CString key = ColumnKey(GetListViewSettingsKey(), columnId);
    char title[kTitleReadLimit] = {};
    if (VlRegGetProductInfo(HKEY_CURRENT_USER, key.c_str(), "Title", title, kTitleReadLimit))
        column.SetTitle(title);
    ReadSetting(key, "Visible", column.visible);
    ReadSetting(key, "Width", column.width);
    ReadSetting(key, "Position", column.position);
    return 1;
}

void CZOVListView::SaveColumn(int columnId)
{
    CListVwColumn* column = m_columns.FindById(columnId);
    if (!column || !IsSavingWindowStates())
        return;
    const CString key = ColumnKey(GetListViewSettingsKey(), columnId);
    CListCtrl& list = GetListCtrl();
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (column->subItem >= 0 && header && column->subItem < header->GetItemCount()) {
        column->width = std::clamp(list.GetColumnWidth(column->subItem), kMinColumnWidth, kMaxColumnWidth);
        WriteSetting(key, "Width", column->width);
        char title[kTitleSaveLimit + 1] = {};
        LVCOLUMN read;
        read.mask = LVCF_TEXT;
        read.pszText = title;
        read.cchTextMax = kTitleSaveLimit;
        if (list.GetColumn(column->subItem, &read))
            VlRegSetProductInfo(HKEY_CURRENT_USER, key.c_str(), "Title", title);
    }
    WriteSetting(key, "Visible", column->visible);
    WriteSetting(key, "Position", column->position);
}

void CZOVListView::SaveAllColumns()
{
    for (int i = 0; i < m_columns.GetCount(); ++i)
        SaveColumn(m_columns.GetAt(i)->id);
}

void CZOVListView::ApplyCostTitle(int columnId, const char* title)
{
    CListVwColumn* column = m_columns.FindById(columnId);
    if (!column || m_currency.IsEmpty())
        return;
    CString withCurrency;
    withCurrency.Format("%s (%s)", title, m_currency.c_str());
    if (withCurrency == column->GetTitle())
        return;
    column->SetTitle(withCurrency.c_str());
    // The currency title is kept whether window states are saved or not.
    VlRegSetProductInfo(HKEY_CURRENT_USER, ColumnKey(GetListViewSettingsKey(), columnId).c_str(), "Title",
                        withCurrency.c_str());
}

void CZOVListView::SaveSort(int columnId, BOOL ascending) const
{
    const CString key = GetListViewSettingsKey();
    WriteSetting(key, "ColumnSort", columnId);
    WriteSetting(key, "SortAscending", ascending ? 1 : 0);
}

BOOL CZOVListView::LoadSort(int& columnId, BOOL& ascending) const
{
    const CString key = GetListViewSettingsKey();
    int column = 0;
    int up = 0;
    if (!ReadSetting(key, "ColumnSort", column) || !ReadSetting(key, "SortAscending", up))
        return FALSE;
    columnId = column;
    ascending = up ? TRUE : FALSE;
    return TRUE;
}

void CZOVListView::ShowSortArrow(int columnId, BOOL ascending)
{
    const int subItem = m_columns.SubItemOf(columnId);
    CHeaderCtrl* header = GetListCtrl().GetHeaderCtrl();
    if (subItem < 0 || !header)
        return;
    HDITEM item;
    item.mask = HDI_FORMAT | HDI_IMAGE;
    header->GetItem(subItem, &item);
    item.mask = HDI_FORMAT | HDI_IMAGE;
    item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT | HDF_STRING;
    item.iImage = ascending ? kSortAscendingImage : kSortDescendingImage;
    header->SetItem(subItem, &item);
}

void CZOVListView::HideSortArrow(int columnId)
{
    const int subItem = m_columns.SubItemOf(columnId);
    CHeaderCtrl* header = GetListCtrl().GetHeaderCtrl();
    if (subItem < 0 || !header)
        return;
    HDITEM item;
    item.mask = HDI_FORMAT;
    header->GetItem(subItem, &item);
    item.fmt &= ~HDF_IMAGE;
    header->SetItem(subItem, &item);
}

BOOL CZOVListView::InsertColumns()
{
    if (m_columns.GetCount() == 0)
        return FALSE;
    m_columns.SortByPosition();
    CListCtrl& list = GetListCtrl();
    int next = 0;
    for (int i = 0; i < m_columns.GetCount(); ++i) {
        CListVwColumn* column = m_columns.GetAt(i);
        if (!column->HasTitle())
            continue;
        column->subItem = -1;
        if (!column->visible)
            continue;
        const int format = IsNumericColumn(column->id) && GetMode() == Mode::Group ? LVCFMT_RIGHT : LVCFMT_LEFT;
        if (list.InsertColumn(next, column->GetTitle().c_str(), format, column->width) >= 0)
            column->subItem = next++;
    }
    if (CHeaderCtrl* header = list.GetHeaderCtrl())
        header->SetImageList(&m_headerImages);
    return TRUE;
}

void CZOVListView::RebuildColumns()
{
    CListCtrl& list = GetListCtrl();
    list.DeleteAllItems();
    while (list.DeleteColumn(0)) {
    }
    InsertColumns();
    if (GetMode() != Mode::Basis)
        FillRows();
}

// ---- Header ----

void CZOVListView::OnHeaderItemClick(NMHDR* hdr, LRESULT* result)
{
    const auto* click = reinterpret_cast<const NMHEADER*>(hdr);
    *result = 0;
    if (click->iButton != 0)
        return;
    const int columnId = m_columns.IdAtSubItem(click->iItem);
    if (columnId >= 0)
        OnHeaderClick(columnId);
}

void CZOVListView::OnHeaderClick(int columnId)
{
    int savedColumn = -1;
    BOOL savedAscending = TRUE;
    const BOOL saved = LoadSort(savedColumn, savedAscending);
    if (saved)
        HideSortArrow(savedColumn);
    const BOOL ascending = saved && savedColumn == columnId ? !savedAscending : TRUE;
    SortByColumn(columnId, ascending);
    GetListCtrl().Invalidate();
}

void CZOVListView::OnHeaderItemChanged(NMHDR* hdr, LRESULT*)
{
    const int columnId = m_columns.IdAtSubItem(reinterpret_cast<const NMHEADER*>(hdr)->iItem);
    if (columnId >= 0)
        SaveColumn(columnId);
}

void CZOVListView::OnHeaderRightClick(NMHDR*, LRESULT*)
{
    const CZovtestDoc* doc = GetDocument();
    if (GetMode() != Mode::Group || !doc)
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    for (int i = 0; i < m_columns.GetCount(); ++i) {
        const CListVwColumn* column = m_columns.GetAt(i);
        if (column->id == kItem)
            menu.InsertMenu(0, MF_BYPOSITION | MF_STRING | MF_CHECKED | MF_GRAYED, kFirstColumnCommand + kItem,
                            column->GetTitle().c_str());
        else
            menu.AppendMenu(MF_STRING | (column->visible ? MF_CHECKED : MF_UNCHECKED),
                            kFirstColumnCommand + static_cast<UINT>(column->id), column->GetTitle().c_str());
    }
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kColumnSettingsCommand, "Settings...");
    POINT at;
    GetCursorPos(&at);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CZOVListView::OnColumnCommand(UINT id)
{
    if (id == kColumnSettingsCommand) {
        CListVwColSettings settings(&m_columns, this);
        if (settings.DoModal() != IDOK)
            return;
        SaveAllColumns();
        CWaitCursor wait;
        RebuildColumns();
        return;
    }
    CListVwColumn* column = m_columns.FindById(static_cast<int>(id - kFirstColumnCommand));
    if (!column)
        return;
    column->visible = column->visible ? 0 : 1;
    SaveColumn(column->id);
    CWaitCursor wait;
    RebuildColumns();
}

// ---- Sorting ----

BOOL CZOVListView::SortByColumn(int columnId, BOOL ascending)
{
    const int subItem = m_columns.SubItemOf(columnId);
    if (subItem < 0)
        return FALSE;
    if (!SortRows(subItem, ascending, IsNumericColumn(columnId) ? TRUE : FALSE, 0, -1))
        return FALSE;
    ShowSortArrow(columnId, ascending);
    SaveSort(columnId, ascending);
    return TRUE;
}

BOOL CZOVListView::SortRows(int subItem, BOOL ascending, BOOL numeric, int first, int last)
{
    CHeaderCtrl* header = GetListCtrl().GetHeaderCtrl();
    if (last == -1)
        last = GetListCtrl().GetItemCount() - 1;
    if (!header || subItem < 0 || subItem >= header->GetItemCount() || first >= last)
        return FALSE;
    // Each row's key is read once: a row's text costs a node lookup and a copy, and the sort
    // compares every row about log N times.
    std::vector<RowSortKey> keys;
    keys.reserve(static_cast<std::size_t>(last - first + 1));
    for (int row = first; row <= last; ++row) {
        CString text = SortText(row, subItem);
        const double number = numeric ? LeadingNumber(text.c_str()) : 0.0;
        keys.push_back({numeric ? CString() : std::move(text), number});
    }
    SortRowKeys(keys, first, ascending, numeric, first, last);
    return TRUE;
}

void CZOVListView::SortRowKeys(std::vector<RowSortKey>& keys, int keysFirst, BOOL ascending, BOOL numeric, int first,
                               int last)
{
    const auto key = [&](int row) -> const RowSortKey& { return keys[static_cast<std::size_t>(row - keysFirst)]; };
    // Negative: a comes before b in the sort's direction.
    const auto compare = [&](const RowSortKey& a, const RowSortKey& b) {
        int order = 0;
        if (numeric)
            order = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
        else
            order = a.text.CompareNoCase(b.text.c_str());
        return ascending ? order : -order;
    };
    const auto differ = [&](const RowSortKey& a, const RowSortKey& b) {
        return numeric ? a.number != b.number : !(a.text == b.text);
    };
    const RowSortKey pivot = key((first + last) / 2);
    int low = first;
    int high = last;
    while (high >= low) {
        while (low < last && compare(key(low), pivot) < 0)
            ++low;
        while (high > first && compare(key(high), pivot) > 0)
            --high;
        if (high >= low) {
            // The keys follow their rows, so a row the view cannot move keeps its key too.
            if (differ(key(low), key(high)) && SwapRows(low, high))
                std::swap(keys[static_cast<std::size_t>(low - keysFirst)], keys[static_cast<std::size_t>(high - keysFirst)]);
            ++low;
            --high;
        }
    }
    if (first < high)
        SortRowKeys(keys, keysFirst, ascending, numeric, first, high);
    if (low < last)
        SortRowKeys(keys, keysFirst, ascending, numeric, low, last);
}

bool CZOVListView::SwapRows(int first, int second)
{
    if (GetMode() != Mode::Group) {
        if (first < 0 || second < 0 || first >= static_cast<int>(m_rowNames.size()) ||
            second >= static_cast<int>(m_rowNames.size()))
            return false;
        std::swap(m_rowNames[static_cast<std::size_t>(first)], m_rowNames[static_cast<std::size_t>(second)]);
        return true;
    }
    CZovtestDoc* doc = GetDocument();
    if (!doc)
        return false;
    std::vector<DWORD_PTR>& ids = doc->GetRowIds();
    if (first < 0 || second < 0 || first >= static_cast<int>(ids.size()) || second >= static_cast<int>(ids.size()))
        return false;
    std::swap(ids[static_cast<std::size_t>(first)], ids[static_cast<std::size_t>(second)]);
    return true;
}
