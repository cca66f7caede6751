// CListCtrl and CHeaderCtrl: the program's calls on the list's model and view.
#include "platform/src/listctrl_qt.h"

#include "platform/imagelist.h"

#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cstring>
#include <numeric>

// Carries the program's Win32-style list and header calls over to a Qt tree view and its model. A
// call finds its ListView from the window, checks indexes against the model, then reads or changes
// model and view and, for some changes, notifies the parent. Texts, images, item data and column
// headings live in the model; selection and focus live in the view's selection model; cut,
// drop-highlight and state-image bits live in the row. The header control holds no columns of its
// own and works on those of its parent list. In an owner-data list there are no stored rows to
// touch, just a row count, so calls that need a stored row refuse it or skip that part.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace {

using platform::ListModel;
using platform::ListView;

// Added in pixels to the measured heading text when InsertColumn has to choose a width itself.
constexpr int kHeadingMargin = 16;

// Gives null when the window has no list view behind it, so callers test the result before using
// it.
ListModel* ModelOf(const CWnd& wnd)
{
    ListView* view = platform::ListViewOf(wnd);
    return view ? view->Model() : nullptr;
}

// Accepts rows of both kinds of list, since rowCount also covers the counted rows of an owner-data
// list. Passing this test does not make model->rows indexable; IsOwnRow is the test for that. A
// null model gives false, which lets callers skip a separate check.
bool IsRow(const ListModel* model, int row)
{
    return model && row >= 0 && row < model->rowCount();
}

// Guards direct indexing of model->rows: it is true just when the list stores its own rows and the
// index lies within them.
bool IsOwnRow(const ListModel* model, int row)
{
    return model && !model->ownerData && row >= 0 && row < static_cast<int>(model->rows.size());
}

// Copies at most capacity - 1 bytes and then ends the string, so capacity includes the terminator:
// with capacity 5, "abcdefgh" becomes "abcd". The limit counts UTF-8 bytes, not characters. A null
// buffer or a capacity of zero or less leaves everything untouched.
void CopyText(const QString& text, LPTSTR buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return;
    const std::string bytes = text.toStdString();
    const std::size_t length = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, bytes.data(), length);
    buffer[length] = '\0';
}

// Installed by the CListCtrl constructor as the style callback, which hands over a plain QWidget;
// the cast recovers the list view and the function does nothing if there is none.
void ApplyListCtrlStyle(QWidget* widget, DWORD style)
{
    auto* view = dynamic_cast<ListView*>(widget);
    if (!view)
        return;
    view->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::ExtendedSelection);
    view->setHeaderHidden((style & LVS_NOCOLUMNHEADER) != 0);
    // The QTreeView:: qualifier is needed because ListView has a member of its own called header,
    // the CHeaderCtrl that GetHeaderCtrl returns, and that name hides Qt's accessor.
    view->QTreeView::header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    view->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    view->setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    if (ListModel* model = view->Model()) {
        const bool ownerData = (style & LVS_OWNERDATA) != 0;
        // The contents are dropped only when the owner-data mode really changes, because stored
        // rows and a bare row count cannot stand in for each other. Applying a style with the same
        // LVS_OWNERDATA setting keeps the rows.
        if (model->ownerData != ownerData) {
            model->Clear();
            model->ownerData = ownerData;
        }
    }
}

// Where an item goes in a sorted list: after the items whose text sorts before or equal.
int SortedRow(const ListModel& model, const QString& text, DWORD style)
{
    // Scans from the top and relies on the rows already being in order. Ascending, "B" put into a,
    // b, b, c stops at c and gets row 3; descending, "b" put into c, b, a stops at a and gets row
    // 2. Equal texts keep their order of insertion, case is ignored, and an empty list gives 0.
    const bool descending = (style & LVS_SORTDESCENDING) != 0;
    int row = 0;
    for (; row < static_cast<int>(model.rows.size()); ++row) {
        const int order = QString::compare(model.Text(row, 0), text, Qt::CaseInsensitive);
        if (descending ? order < 0 : order > 0)
            break;
    }
    return row;
}

// Tells the parent that the state bits of mask changed on row, from old to now.
void NotifyStateChange(ListView& view, int row, UINT old, UINT now)
{
    // The item data travels with the notice when the row is stored, so the parent can identify the
    // item without asking for it.
    NMLISTVIEW change;
    change.iItem = row;
    change.uChanged = LVIF_STATE;
    change.uOldState = old;
    change.uNewState = now;
    if (IsOwnRow(view.Model(), row))
        change.lParam = view.Model()->rows[static_cast<std::size_t>(row)].data;
    view.Notify(LVN_ITEMCHANGED, change.hdr);
}

} // namespace

// ---- CHeaderCtrl ----

CHeaderCtrl::CHeaderCtrl() = default;
CHeaderCtrl::~CHeaderCtrl() = default;

namespace {

// A header reaches its columns through its parent window, so the CHeaderCtrl methods depend on
// that parent being a list; otherwise this gives null and they report failure.
ListView* OwnerList(const CHeaderCtrl& header)
{
    CWnd* list = header.GetParent();
    return list ? platform::ListViewOf(*list) : nullptr;
}

} // namespace

// Gives -1, not 0, when there is no list, which keeps a missing list apart from one without
// columns.
int CHeaderCtrl::GetItemCount() const
{
    ListView* view = OwnerList(*this);
    return view && view->Model() ? static_cast<int>(view->Model()->columns.size()) : -1;
}

// The caller's mask chooses which fields are filled in; the others keep what they held. For
// HDI_TEXT the caller supplies the buffer and its size in pszText and cchTextMax, and a longer
// heading is cut to fit.
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const
{
    ListView* view = OwnerList(*this);
    if (!view || !pHeaderItem || nPos < 0 || nPos >= static_cast<int>(view->Model()->columns.size()))
        return FALSE;
    const platform::ListColumn& column = view->Model()->columns[static_cast<std::size_t>(nPos)];
    if (pHeaderItem->mask & HDI_WIDTH)
        pHeaderItem->cxy = view->columnWidth(nPos);
    if (pHeaderItem->mask & HDI_TEXT)
        CopyText(column.heading, pHeaderItem->pszText, pHeaderItem->cchTextMax);
    if (pHeaderItem->mask & HDI_FORMAT)
        pHeaderItem->fmt = column.format | HDF_STRING;
    if (pHeaderItem->mask & HDI_LPARAM)
        pHeaderItem->lParam = column.data;
    if (pHeaderItem->mask & HDI_IMAGE)
        pHeaderItem->iImage = column.image;
    return TRUE;
}

// Changes just the fields named in the mask. The width goes to the view and the rest into the
// model's column. HDI_TEXT with a null pointer leaves the heading as it was.
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem)
{
    ListView* view = OwnerList(*this);
    if (!view || !pHeaderItem || nPos < 0 || nPos >= static_cast<int>(view->Model()->columns.size()))
        return FALSE;
    platform::ListColumn& column = view->Model()->columns[static_cast<std::size_t>(nPos)];
    if (pHeaderItem->mask & HDI_WIDTH)
        view->setColumnWidth(nPos, pHeaderItem->cxy);
    if ((pHeaderItem->mask & HDI_TEXT) && pHeaderItem->pszText)
        column.heading = platform::ToQt(pHeaderItem->pszText);
    // GetItem adds HDF_STRING to the stored format, so it is taken off here; a format that is read
    // and written back leaves the stored value without that flag.
    if (pHeaderItem->mask & HDI_FORMAT)
        column.format = pHeaderItem->fmt & ~HDF_STRING;
    if (pHeaderItem->mask & HDI_LPARAM)
        column.data = pHeaderItem->lParam;
    if (pHeaderItem->mask & HDI_IMAGE)
        column.image = pHeaderItem->iImage;
    // The column was written directly, so the model has to announce the change before the view can
    // pick it up. The parent is told afterwards and therefore finds the new values in place.
    Q_EMIT view->Model()->headerDataChanged(Qt::Horizontal, nPos, nPos);
    NMHEADER changed;
    changed.iItem = nPos;
    changed.pitem = pHeaderItem;
    platform::NotifyParent(m_hWnd, HDN_ITEMCHANGED, changed.hdr);
    return TRUE;
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ListView* view = OwnerList(*this);
    if (!view || !lpRect || nIndex < 0 || nIndex >= GetItemCount())
        return FALSE;
    QHeaderView* header = view->QTreeView::header();
    // The position is relative to the viewport, so left turns negative once the column has been
    // scrolled partly off the left edge.
    const int left = header->sectionViewportPosition(nIndex);
    *lpRect = RECT{left, 0, left + header->sectionSize(nIndex), header->height()};
    return TRUE;
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    ListView* view = OwnerList(*this);
    if (!view)
        return nullptr;
    // The pointer is stored as given and the former one handed back; nothing is freed here, so the
    // caller has to keep the list alive while it is set.
    CImageList* previous = view->Model()->headerImages;
    view->Model()->headerImages = pImageList;
    // The max keeps the last section from falling below 0 when the list has no columns.
    Q_EMIT view->Model()->headerDataChanged(Qt::Horizontal, 0, std::max(0, GetItemCount() - 1));
    return previous;
}

CImageList* CHeaderCtrl::GetImageList() const
{
    ListView* view = OwnerList(*this);
    return view ? view->Model()->headerImages : nullptr;
}

// ---- CListCtrl ----

CListCtrl::CListCtrl()
{
    Impl& impl = WndImpl();
    impl.makeWidget = [](QWidget* parent) -> QWidget* { return new ListView(parent); };
    impl.prepareWidget = [](QWidget* widget, HWND hWnd) { dynamic_cast<ListView*>(widget)->Attach(hWnd); };
    impl.applyStyle = &ApplyListCtrlStyle;
    impl.applyText = [](QWidget*, const QString&) {};
}

CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Replaces the whole set of extended styles instead of merging. To add one flag, combine it with
// the result of GetExtendedStyle first, or the others are lost. The whole value is kept for
// reading back, while check boxes and header dragging are switched here.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    ListView* view = platform::ListViewOf(*this);
    if (!view)
        return 0;
    const DWORD previous = view->extendedStyle;
    view->extendedStyle = dwNewStyle;
    view->Model()->checkBoxes = (dwNewStyle & LVS_EX_CHECKBOXES) != 0;
    view->QTreeView::header()->setSectionsMovable((dwNewStyle & LVS_EX_HEADERDRAGDROP) != 0);
    // Rows already shown have to be refreshed, as the check box setting affects how they are
    // presented.
    view->Model()->AllChanged();
    return previous;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    ListView* view = platform::ListViewOf(*this);
    return view ? view->extendedStyle : 0;
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    ListView* view = platform::ListViewOf(*this);
    if (!view || !pColumn)
        return -1;
    ListModel* model = view->Model();
    // Positions out of range are pulled in: with three columns, 99 becomes 3 and appends, while -5
    // becomes 0 and inserts in front. The return value is the position really used.
    const int column = std::clamp(nCol, 0, static_cast<int>(model->columns.size()));
    platform::ListColumn heading;
    if ((pColumn->mask & LVCF_TEXT) && pColumn->pszText)
        heading.heading = platform::ToQt(pColumn->pszText);
    if (pColumn->mask & LVCF_FMT)
        heading.format = pColumn->fmt;
    if (pColumn->mask & LVCF_IMAGE)
        heading.image = pColumn->iImage;
    model->InsertColumn(column, heading);
    // An explicit width of 0 is honoured; a missing or negative one is replaced by the heading's
    // text width plus the margin. The width is set after the model has gained the column, since
    // the view has no section to size before that.
    const int width = (pColumn->mask & LVCF_WIDTH) && pColumn->cx >= 0
                          ? pColumn->cx
                          : view->fontMetrics().horizontalAdvance(heading.heading) + kHeadingMargin;
    view->setColumnWidth(column, width);
    return column;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    // Packs the arguments into an LVCOLUMN for the other overload. A negative nWidth leaves
    // LVCF_WIDTH out of the mask, which makes that overload size the column by its heading.
    LVCOLUMN column;
    column.mask = LVCF_TEXT | LVCF_FMT | (nWidth >= 0 ? LVCF_WIDTH : 0) | (nSubItem >= 0 ? LVCF_SUBITEM : 0);
    // pszText is a writable pointer, so the constant text is copied; the copy stays alive until
    // the call below returns. A null heading becomes an empty one.
    std::string heading = lpszColumnHeading ? lpszColumnHeading : "";
    column.pszText = heading.data();
    column.fmt = nFormat;
    column.cx = nWidth;
    column.iSubItem = nSubItem;
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    ListModel* model = ModelOf(*this);
    if (!model || nCol < 0 || nCol >= static_cast<int>(model->columns.size()))
        return FALSE;
    model->RemoveColumn(nCol);
    return TRUE;
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    ListView* view = platform::ListViewOf(*this);
    if (!view || !pColumn || nCol < 0 || nCol >= static_cast<int>(view->Model()->columns.size()))
        return FALSE;
    const platform::ListColumn& column = view->Model()->columns[static_cast<std::size_t>(nCol)];
    if (pColumn->mask & LVCF_FMT)
        pColumn->fmt = column.format;
    if (pColumn->mask & LVCF_WIDTH)
        pColumn->cx = view->columnWidth(nCol);
    if (pColumn->mask & LVCF_TEXT)
        CopyText(column.heading, pColumn->pszText, pColumn->cchTextMax);
    // Columns and subitems share one numbering here, so the answer is the column index itself.
    if (pColumn->mask & LVCF_SUBITEM)
        pColumn->iSubItem = nCol;
    if (pColumn->mask & LVCF_IMAGE)
        pColumn->iImage = column.image;
    return TRUE;
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    ListView* view = platform::ListViewOf(*this);
    if (!view || !pColumn || nCol < 0 || nCol >= static_cast<int>(view->Model()->columns.size()))
        return FALSE;
    platform::ListColumn& column = view->Model()->columns[static_cast<std::size_t>(nCol)];
    if (pColumn->mask & LVCF_FMT)
        column.format = pColumn->fmt;
    if ((pColumn->mask & LVCF_TEXT) && pColumn->pszText)
        column.heading = platform::ToQt(pColumn->pszText);
    if (pColumn->mask & LVCF_IMAGE)
        column.image = pColumn->iImage;
    if (pColumn->mask & LVCF_WIDTH)
        view->setColumnWidth(nCol, pColumn->cx);
    // Two notices are needed: one for the heading and one for the cells below it, which may depend
    // on the column's settings too.
    Q_EMIT view->Model()->headerDataChanged(Qt::Horizontal, nCol, nCol);
    view->Model()->AllChanged();
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    ListView* view = platform::ListViewOf(*this);
    return view && nCol >= 0 && nCol < static_cast<int>(view->Model()->columns.size()) ? view->columnWidth(nCol) : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    ListView* view = platform::ListViewOf(*this);
    if (!view || nCol < 0 || nCol >= static_cast<int>(view->Model()->columns.size()))
        return FALSE;
    view->setColumnWidth(nCol, std::max(0, cx));
    return TRUE;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    ListView* view = platform::ListViewOf(*this);
    return view ? view->header.get() : nullptr;
}

// Builds the row completely, inserts it, then applies selection and focus, and tells the parent
// last, when the item can already be queried. Returns the row's real position, which can differ
// from iItem, or -1 for an owner-data list, whose rows are not stored here.
int CListCtrl::InsertItem(const LVITEM* pItem)
{
    ListView* view = platform::ListViewOf(*this);
    if (!view || !pItem || view->Model()->ownerData)
        return -1;
    ListModel* model = view->Model();
    platform::ListRow row;
    const QString text = (pItem->mask & LVIF_TEXT) && pItem->pszText ? platform::ToQt(pItem->pszText) : QString();
    // A new row starts with the text of column 0 alone; SetItemText lengthens the list when a
    // further subitem is set.
    row.texts.push_back(text);
    if (pItem->mask & LVIF_IMAGE)
        row.image = pItem->iImage;
    if (pItem->mask & LVIF_PARAM)
        row.data = pItem->lParam;
    // Only the bits the row itself stores are taken here. Selection and focus belong to the view
    // and are applied further down.
    if (pItem->mask & LVIF_STATE)
        row.state = pItem->state & pItem->stateMask & (LVIS_CUT | LVIS_DROPHILITED | LVIS_STATEIMAGEMASK);
    const DWORD style = GetStyle();
    const int count = static_cast<int>(model->rows.size());
    // With a sort style the text decides the place and iItem is ignored. Otherwise iItem is
    // clamped to 0..count, so a very large index appends.
    const int position = (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) ? SortedRow(*model, text, style)
                                                                            : std::clamp(pItem->iItem, 0, count);
    model->InsertRow(position, std::move(row));
    // This has to follow InsertRow, because SetItemState checks the row and needs a model index
    // for it.
    if ((pItem->mask & LVIF_STATE) && (pItem->stateMask & (LVIS_SELECTED | LVIS_FOCUSED)))
        SetItemState(position, pItem->state, pItem->stateMask & (LVIS_SELECTED | LVIS_FOCUSED));
    NMLISTVIEW inserted;
    inserted.iItem = position;
    view->Notify(LVN_INSERTITEM, inserted.hdr);
    return position;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    std::string text = lpszItem ? lpszItem : "";
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = text.data();
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    std::string text = lpszItem ? lpszItem : "";
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = text.data();
    item.iImage = nImage;
    return InsertItem(&item);
}

// The parent is notified before the row goes, so it can still read the item and release whatever
// the item data refers to. An owner-data list has no row to remove and just counts one fewer.
BOOL CListCtrl::DeleteItem(int nItem)
{
    ListView* view = platform::ListViewOf(*this);
    ListModel* model = view ? view->Model() : nullptr;
    if (!IsRow(model, nItem))
        return FALSE;
    NMLISTVIEW deleted;
    deleted.iItem = nItem;
    if (IsOwnRow(model, nItem))
        deleted.lParam = model->rows[static_cast<std::size_t>(nItem)].data;
    view->Notify(LVN_DELETEITEM, deleted.hdr);
    if (model->ownerData)
        model->SetOwnerDataCount(model->ownerDataCount - 1);
    else
        model->RemoveRow(nItem);
    // A mark beyond the remaining rows would point at nothing, so it is reset to -1, the value for
    // no mark.
    if (view->selectionMark >= model->rowCount())
        view->selectionMark = -1;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    ListView* view = platform::ListViewOf(*this);
    if (!view)
        return FALSE;
    ListModel* model = view->Model();
    NMLISTVIEW all;
    all.iItem = -1;
    // A parent that answers TRUE does without the notice for each item.
    if (view->Notify(LVN_DELETEALLITEMS, all.hdr) == 0) {
        // The rows are still in place during these notices, and each carries its item's data, so a
        // parent can free what it attached. Clear must therefore come after the loop.
        for (int row = 0; row < static_cast<int>(model->rows.size()); ++row) {
            NMLISTVIEW deleted;
            deleted.iItem = row;
            deleted.lParam = model->rows[static_cast<std::size_t>(row)].data;
            view->Notify(LVN_DELETEITEM, deleted.hdr);
        }
    }
    model->Clear();
    view->selectionMark = -1;
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    ListModel* model = ModelOf(*this);
    return model ? model->rowCount() : 0;
}

// Sets the length of an owner-data list. A list with stored rows gains and loses them through
// InsertItem and DeleteItem, so for it the call succeeds without changing anything.
BOOL CListCtrl::SetItemCount(int nItems)
{
    ListModel* model = ModelOf(*this);
    if (!model || nItems < 0)
        return FALSE;
    if (model->ownerData)
        model->SetOwnerDataCount(nItems);
    return TRUE;
}

// Fills in the fields the mask names for the row in iItem. Owner-data rows have no stored item
// data and report 0. State is gathered by ListRowState and then limited to the bits in stateMask.
BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    ListView* view = platform::ListViewOf(*this);
    ListModel* model = view ? view->Model() : nullptr;
    if (!pItem || !IsRow(model, pItem->iItem))
        return FALSE;
    if (pItem->mask & LVIF_TEXT)
        CopyText(model->Text(pItem->iItem, pItem->iSubItem), pItem->pszText, pItem->cchTextMax);
    if (pItem->mask & LVIF_IMAGE)
        pItem->iImage = model->Image(pItem->iItem);
    if (pItem->mask & LVIF_PARAM)
        pItem->lParam = IsOwnRow(model, pItem->iItem) ? model->rows[static_cast<std::size_t>(pItem->iItem)].data : 0;
    if (pItem->mask & LVIF_STATE)
        pItem->state = platform::ListRowState(*view, pItem->iItem) & pItem->stateMask;
    return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    ListModel* model = ModelOf(*this);
    if (!pItem || !IsRow(model, pItem->iItem))
        return FALSE;
    // Text comes first because it is the part that can be refused, as for an owner-data row or a
    // bad subitem; the image, data and state are then left unchanged as well.
    if ((pItem->mask & LVIF_TEXT) && !SetItemText(pItem->iItem, pItem->iSubItem, pItem->pszText))
        return FALSE;
    if (IsOwnRow(model, pItem->iItem)) {
        platform::ListRow& row = model->rows[static_cast<std::size_t>(pItem->iItem)];
        if (pItem->mask & LVIF_IMAGE)
            row.image = pItem->iImage;
        if (pItem->mask & LVIF_PARAM)
            row.data = pItem->lParam;
        model->RowChanged(pItem->iItem);
    }
    if (pItem->mask & LVIF_STATE)
        SetItemState(pItem->iItem, pItem->state, pItem->stateMask);
    return TRUE;
}

// An index outside the list gives an empty string, which looks the same as an item without text.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    ListModel* model = ModelOf(*this);
    return IsRow(model, nItem) ? platform::FromQt(model->Text(nItem, nSubItem)) : CString();
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    const CString text = GetItemText(nItem, nSubItem);
    CopyText(platform::ToQt(text.c_str()), lpszText, nLen);
    // Counts what reached the buffer, not the full text: "hello" with nLen 4 leaves "hel" and
    // returns 3.
    return lpszText && nLen > 0 ? static_cast<int>(std::strlen(lpszText)) : 0;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    ListModel* model = ModelOf(*this);
    // The max of 1 lets the item's main text be set while the list has no columns yet. Beyond
    // that, the subitem must be an existing column.
    if (!IsOwnRow(model, nItem) || nSubItem < 0 || nSubItem >= std::max<int>(1, static_cast<int>(model->columns.size())))
        return FALSE;
    auto& texts = model->rows[static_cast<std::size_t>(nItem)].texts;
    // Texts are stored just as far as they have been set. Writing subitem 3 of a row that has one
    // text grows it to four, with empty texts in between.
    if (static_cast<int>(texts.size()) <= nSubItem)
        texts.resize(static_cast<std::size_t>(nSubItem) + 1);
    texts[static_cast<std::size_t>(nSubItem)] = platform::ToQt(lpszText);
    model->RowChanged(nItem);
    return TRUE;
}

// Gives 0 for a row that is not stored, so 0 does not tell a bad index from an item whose data is
// 0.
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    ListModel* model = ModelOf(*this);
    return IsOwnRow(model, nItem) ? static_cast<DWORD_PTR>(model->rows[static_cast<std::size_t>(nItem)].data) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    ListModel* model = ModelOf(*this);
    if (!IsOwnRow(model, nItem))
        return FALSE;
    model->rows[static_cast<std::size_t>(nItem)].data = static_cast<LPARAM>(dwData);
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    ListView* view = platform::ListViewOf(*this);
    return view ? platform::ListRowState(*view, nItem) & nMask : 0;
}

// Changes only the bits set in nMask, taking their new values from nState. Focus and selection go
// to the selection model, the remaining bits to the stored row. An owner-data row has no place for
// those remaining bits, so they are ignored there although the call still returns TRUE.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    ListView* view = platform::ListViewOf(*this);
    ListModel* model = view ? view->Model() : nullptr;
    if (!model || (nItem != -1 && !IsRow(model, nItem)))
        return FALSE;
    // Row -1 stands for the entire list; the same change is applied row by row.
    if (nItem == -1) {
        for (int row = 0; row < model->rowCount(); ++row)
            SetItemState(row, nState, nMask);
        return TRUE;
    }
    QItemSelectionModel* selection = view->selectionModel();
    const QModelIndex index = model->index(nItem, 0);
    if (nMask & LVIS_FOCUSED) {
        // NoUpdate moves the current item without touching the selection, which keeps the two
        // states independent. Focus is taken away only if this row holds it, so clearing it on
        // another row does no harm.
        if (nState & LVIS_FOCUSED)
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (view->currentIndex().row() == nItem)
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (nMask & LVIS_SELECTED) {
        const bool wanted = (nState & LVIS_SELECTED) != 0;
        if (wanted != selection->isRowSelected(nItem, QModelIndex())) {
            // The selection model does not enforce the view's single-selection mode on calls from
            // code, so the old selection has to be cleared explicitly.
            if (wanted && view->selectionMode() == QAbstractItemView::SingleSelection)
                selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
                selection->select(index, (wanted ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                             QItemSelectionModel::Rows);
        }
    }
    const UINT kept = LVIS_CUT | LVIS_DROPHILITED | LVIS_STATEIMAGEMASK;
    if ((nMask & kept) && IsOwnRow(model, nItem)) {
        platform::ListRow& row = model->rows[static_cast<std::size_t>(nItem)];
        const UINT old = row.state;
        // Bits outside the mask survive. With state 0x1000, nState 0x2000 and mask 0xF000, the old
        // image index is wiped and the result is 0x2000. If nothing differs in the end, neither a
        // refresh nor a notice follows.
        row.state = (row.state & ~(nMask & kept)) | (nState & nMask & kept);
        if (row.state != old) {
            model->RowChanged(nItem);
            NotifyStateChange(*view, nItem, old & kept, row.state & kept);
        }
    }
    return TRUE;
}

// The check mark is kept as a state-image index in bits 12 to 15: 1 is unchecked, 2 is checked. A
// state of 0x2000 shifted down by 12 gives 2, hence TRUE; index 0, meaning no state image, counts
// as unchecked.
BOOL CListCtrl::GetCheck(int nItem) const
{
    return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) == 2) ? TRUE : FALSE;
}

// Writes index 2 or 1, that is 0x2000 or 0x1000, and so goes through the same notice to the parent
// as other state changes.
BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    return SetItemState(nItem, (fCheck ? 2u : 1u) << 12, LVIS_STATEIMAGEMASK);
}

// Searches downwards from the row after nItem, so -1 starts at row 0, and returns the first row
// that has the requested states. Without state flags that is simply the next row. LVNI_ABOVE and
// LVNI_BELOW answer with the adjacent row instead, and -1 means there is none.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    ListView* view = platform::ListViewOf(*this);
    if (!view)
        return -1;
    const int count = view->Model()->rowCount();
    if (nFlags & LVNI_ABOVE)
        return nItem > 0 && nItem < count ? nItem - 1 : -1;
    if (nFlags & LVNI_BELOW)
        return nItem >= 0 && nItem + 1 < count ? nItem + 1 : -1;
    for (int row = std::max(0, nItem + 1); row < count; ++row) {
        const UINT state = platform::ListRowState(*view, row);
        if ((nFlags & LVNI_SELECTED) && !(state & LVIS_SELECTED))
            continue;
        if ((nFlags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED))
            continue;
        return row;
    }
    return -1;
}

// A POSITION holds the row plus 1, because row 0 would otherwise be a null pointer and read as the
// end of the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(first) + 1);
}

// Returns the row held in pos and moves pos on to the next selected one. With rows 0 and 3
// selected, pos starts as 1; the first call returns 0 and sets pos to 4, the second returns 3 and
// sets it to null. The next row is looked up during the call, so selection changes between calls
// affect the walk.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    if (!pos)
        return -1;
    const int item = static_cast<int>(reinterpret_cast<std::uintptr_t>(pos) - 1);
    const int next = GetNextItem(item, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next) + 1);
    return item;
}

UINT CListCtrl::GetSelectedCount() const
{
    ListView* view = platform::ListViewOf(*this);
    // Counts rows selected across their full width, which matches SetItemState selecting with the
    // Rows flag.
    return view && view->selectionModel() ? static_cast<UINT>(view->selectionModel()->selectedRows().size()) : 0;
}

int CListCtrl::GetSelectionMark() const
{
    ListView* view = platform::ListViewOf(*this);
    return view ? view->selectionMark : -1;
}

// Stores the index without checking it against the rows; -1 means no mark.
int CListCtrl::SetSelectionMark(int iIndex)
{
    ListView* view = platform::ListViewOf(*this);
    if (!view)
        return -1;
    const int previous = view->selectionMark;
    view->selectionMark = iIndex;
    return previous;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    ListView* view = platform::ListViewOf(*this);
    if (!view || !IsRow(view->Model(), nItem))
        return FALSE;
    const QModelIndex index = view->Model()->index(nItem, 0);
    // With bPartialOK, a row that shows even in part is good enough and the view stays where it
    // is.
    if (bPartialOK && view->viewport()->rect().intersects(view->visualRect(index)))
        return TRUE;
    view->scrollTo(index);
    return TRUE;
}

int CListCtrl::GetTopIndex() const
{
    ListView* view = platform::ListViewOf(*this);
    if (!view)
        return 0;
    // Probes just inside the top left corner of the viewport; an empty list has no item there and
    // gives 0.
    const QModelIndex top = view->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CListCtrl::GetCountPerPage() const
{
    ListView* view = platform::ListViewOf(*this);
    if (!view)
        return 0;
    // An empty list has no row to measure, so the height is estimated from the font. The division
    // rounds down and so counts whole rows: a viewport of 105 with rows of 20 gives 5.
    const int rowHeight = view->Model()->rowCount() > 0 ? view->sizeHintForRow(0) : view->fontMetrics().height() + 4;
    return rowHeight > 0 ? view->viewport()->height() / rowHeight : 0;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    ListView* view = platform::ListViewOf(*this);
    if (!view || !lpRect || !IsRow(view->Model(), nItem))
        return FALSE;
    QRect first = view->visualRect(view->Model()->index(nItem, 0));
    QRect area = first;
    // The icon's share of column 0 is its width plus 4 pixels, or nothing without an image list;
    // LVIR_ICON then yields a rectangle of zero width.
    const int iconWidth = view->Model()->smallImages ? view->iconSize().width() + 4 : 0;
    switch (nCode) {
    case LVIR_ICON:
        area.setWidth(iconWidth);
        break;
    case LVIR_LABEL:
        area.setLeft(area.left() + iconWidth);
        break;
    default: {
        const int last = view->Model()->columnCount() - 1;
        // The full bounds join the cell of column 0 with that of the last column, which covers the
        // row.
        area = first.united(view->visualRect(view->Model()->index(nItem, last)));
        break;
    }
    }
    *lpRect = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    ListView* view = platform::ListViewOf(*this);
    if (!view || !IsRow(view->Model(), iItem) || iSubItem < 0 || iSubItem >= view->Model()->columnCount())
        return FALSE;
    // GetItemRect answers for the icon and label of column 0. Its bounds cover the whole row, so a
    // request for the bounds of subitem 0 must not go there and uses the cell's own rectangle
    // below.
    if (iSubItem == 0 && nArea != static_cast<int>(LVIR_BOUNDS)) {
        RECT r{};
        GetItemRect(iItem, &r, static_cast<UINT>(nArea));
        ref = CRect(r);
        return TRUE;
    }
    const QRect area = view->visualRect(view->Model()->index(iItem, iSubItem));
    // QRect's right and bottom are the last pixels inside, while a RECT ends one past them. A cell
    // at left 10 with width 50 has right() 59 and so becomes 10 to 60.
    ref = CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    return TRUE;
}

int CListCtrl::HitTest(POINT pt, UINT* pFlags) const
{
    LVHITTESTINFO info;
    info.pt = pt;
    const int item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return SubItemHitTest(pHitTestInfo);
}

// Finds row, column and part of the item under a point in viewport coordinates. Both HitTest
// overloads end here. The result fields are reset first, so a miss leaves iItem at -1 instead of
// an old value.
int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) const
{
    ListView* view = platform::ListViewOf(*this);
    if (!view || !pInfo)
        return -1;
    const QPoint point(pInfo->pt.x, pInfo->pt.y);
    pInfo->iItem = -1;
    pInfo->iSubItem = 0;
    if (point.y() < 0) {
        pInfo->flags = LVHT_ABOVE;
        return -1;
    }
    const QModelIndex hit = view->indexAt(point);
    if (!hit.isValid()) {
        // A miss inside the viewport is empty space; a point at or past its lower edge lies below
        // the list.
        pInfo->flags = point.y() >= view->viewport()->height() ? LVHT_BELOW : LVHT_NOWHERE;
        return -1;
    }
    pInfo->iItem = hit.row();
    pInfo->iSubItem = hit.column();
    const QRect cell = view->visualRect(view->Model()->index(hit.row(), 0));
    // Column 0 is read as check box, icon, then text, each of the first two taking the icon width
    // plus 4 when present. With a cell at 0 and icons 16 wide, x below 20 is the check box, 20 to
    // 39 the icon, and 40 onwards the label. Other columns report the label.
    const int checkWidth = view->Model()->checkBoxes ? view->iconSize().width() + 4 : 0;
    const int iconWidth = view->Model()->smallImages ? view->iconSize().width() + 4 : 0;
    if (hit.column() == 0 && point.x() < cell.left() + checkWidth)
        pInfo->flags = LVHT_ONITEMSTATEICON;
    else if (hit.column() == 0 && point.x() < cell.left() + checkWidth + iconWidth)
        pInfo->flags = LVHT_ONITEMICON;
    else
        pInfo->flags = LVHT_ONITEMLABEL;
    return hit.row();
}

// The search begins after nStart, so -1 covers the list from the top. The result is a row index,
// or -1 when nothing matches.
int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const
{
    ListModel* model = ModelOf(*this);
    if (!model || !pFindInfo)
        return -1;
    const int count = model->rowCount();
    const QString wanted = platform::ToQt(pFindInfo->psz);
    // LVFI_PARAM takes precedence and compares item data, which finds nothing in an owner-data
    // list. Otherwise the text of column 0 is compared without regard to case, as a prefix with
    // LVFI_PARTIAL and in full without it.
    const auto matches = [&](int row) {
        if (pFindInfo->flags & LVFI_PARAM)
            return IsOwnRow(model, row) && model->rows[static_cast<std::size_t>(row)].data == pFindInfo->lParam;
        const QString text = model->Text(row, 0);
        return (pFindInfo->flags & LVFI_PARTIAL) ? text.startsWith(wanted, Qt::CaseInsensitive)
                                                 : QString::compare(text, wanted, Qt::CaseInsensitive) == 0;
    };
    const int first = std::max(0, nStart + 1);
    for (int row = first; row < count; ++row)
        if (matches(row))
            return row;
    // Wrapping goes on from row 0 up to and including nStart, so no row is tested twice. With 5
    // rows and nStart 2 the order is 3, 4, 0, 1, 2. The min keeps a start beyond the end within
    // the list.
    if (pFindInfo->flags & LVFI_WRAP)
        for (int row = 0; row < std::min(first, count); ++row)
            if (matches(row))
                return row;
    return -1;
}

// The callback receives the data values of two items plus dwData, not row numbers, so items need
// data that the caller can compare. It has to order them consistently, as std::stable_sort
// requires. Equal items keep their order.
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    ListModel* model = ModelOf(*this);
    if (!model || !pfnCompare || model->ownerData)
        return FALSE;
    // Row numbers are sorted, not the rows, so each entry names the old row that belongs in that
    // place. Data values 30, 10, 20 in rising order give 1, 2, 0, and Reorder then applies this in
    // one step.
    std::vector<int> order(model->rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return pfnCompare(model->rows[static_cast<std::size_t>(a)].data, model->rows[static_cast<std::size_t>(b)].data,
                          static_cast<LPARAM>(dwData)) < 0;
    });
    model->Reorder(order);
    return TRUE;
}

BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    ListModel* model = ModelOf(*this);
    if (!model || nFirst > nLast)
        return FALSE;
    // The end is cut to the last existing row, so 3 to 100 in a list of ten refreshes rows 3 to 9.
    // A start outside the list refreshes nothing but still returns TRUE.
    const int last = std::min(nLast, model->rowCount() - 1);
    if (nFirst >= 0 && nFirst <= last)
        Q_EMIT model->dataChanged(model->index(nFirst, 0), model->index(last, model->columnCount() - 1));
    return TRUE;
}

BOOL CListCtrl::Update(int nItem)
{
    return RedrawItems(nItem, nItem);
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    ListModel* model = ModelOf(*this);
    // Just the small image list is supported; other types are refused with null, which is also the
    // answer when no list was set before.
    if (!model || nImageListType != LVSIL_SMALL)
        return nullptr;
    CImageList* previous = model->smallImages;
    model->smallImages = pImageList;
    model->AllChanged();
    return previous;
}

CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    ListModel* model = ModelOf(*this);
    return model && nImageListType == LVSIL_SMALL ? model->smallImages : nullptr;
}
