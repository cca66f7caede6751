// CListBox and CCheckListBox on QListWidget. Item data, heights and check states live in the
// items; an owner-drawn list has each item painted by the control's DrawItem through a device
// context over the item's rectangle.
#include "platform/src/controls_qt.h"

#include "platform/src/dc_qt.h"
#include "platform/syscolor.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {

// Item role for the program's item data, written and read as qulonglong.
constexpr int kDataRole = Qt::UserRole + 1;
// Item role for an item's own height in pixels. While it is unset, the height of the whole list
// applies.
constexpr int kHeightRole = Qt::UserRole + 2;
// Item role for the check state last accepted. OnItemChanged compares it with the visible state to
// tell a changed check from other item changes, and to restore it.
constexpr int kShownCheckRole = Qt::UserRole + 3;
// The names below are dynamic properties of the list widget. This one is the height of items that
// have none of their own.
constexpr char kItemHeightProperty[] = "velmarItemHeight";
// The least item width in pixels, set by SetHorizontalExtent.
constexpr char kExtentProperty[] = "velmarExtent";
constexpr char kCheckStyleProperty[] = "velmarCheckStyle";
constexpr char kCheckListProperty[] = "velmarCheckList";

QListWidget* ListOf(const CWnd& wnd)
{
    return platform::WidgetAs<QListWidget>(wnd);
}

bool IsOwnerDrawn(DWORD style)
{
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Extended selection counts as multiple too. SetCurSel and SelectString refuse such lists, while
// SetSel, GetSelCount and GetSelItems work on no others.
bool IsMultiple(DWORD style)
{
    return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// Passes every item that sorts at or before the text, so an equal string lands behind its equals:
// "b" added to A, B, C gets position 2. The walk ends at the first greater item, so it relies on
// the list already being in order.
int SortedPosition(const QListWidget& list, const QString& text)
{
    int position = 0;
    while (position < list.count() && QString::compare(list.item(position)->text(), text, Qt::CaseInsensitive) <= 0)
        ++position;
    return position;
}

// Sizes every item as the list says and paints owner-drawn items through DrawItem.
class ListBoxDelegate : public QStyledItemDelegate
{
public:
    // The list is also the delegate's parent and deletes it, since setItemDelegate takes no
    // ownership. The pointer therefore stays good for the delegate's life.
    explicit ListBoxDelegate(QListWidget* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The item's own height comes first, then the list's, then Qt's. GetItemHeight must look
        // them up in the same order, or callers are told other heights than those laid out.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QVariant itemHeight = index.data(kHeightRole);
        const QVariant listHeight = m_list->property(kItemHeightProperty);
        if (itemHeight.isValid())
            size.setHeight(itemHeight.toInt());
        else if (listHeight.isValid())
            size.setHeight(listHeight.toInt());
        // An unset extent reads as 0, which leaves the natural width in place.
        size.setWidth(std::max(size.width(), m_list->property(kExtentProperty).toInt()));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Without a CListBox behind the widget, or without an owner-drawn style, Qt paints the
        // item.
        auto* control = dynamic_cast<CListBox*>(platform::WindowOfWidget(m_list));
        if (!control || !IsOwnerDrawn(control->GetStyle())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QRect area = option.rect;
        if (m_list->property(kCheckListProperty).toBool()) {
            // The check box is the list's; the rest of the item is the program's to draw.
            QStyleOptionViewItem box = option;
            box.text.clear();
            QStyledItemDelegate::paint(painter, box, index);
            // A check mark 16 pixels wide reserves 24, so the program's area starts 24 pixels
            // further right.
            const int boxWidth = option.decorationSize.width() + 8;
            area.setLeft(area.left() + boxWidth);
        }
        if (area.isEmpty())
            return;
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_LISTBOX;
        item.CtlID = static_cast<UINT>(control->GetDlgCtrlID());
        item.itemID = static_cast<UINT>(index.row());
        item.itemAction = ODA_DRAWENTIRE;
        if (option.state & QStyle::State_Selected)
            item.itemState |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            item.itemState |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled))
            item.itemState |= ODS_DISABLED;
        item.hwndItem = control->m_hWnd;
        // QRect's right and bottom are the last pixels inside, while a RECT ends one past them: an
        // item from 0 with width 100 has right() 99 and needs 100 here.
        item.rcItem = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
        item.itemData = static_cast<DWORD_PTR>(index.data(kDataRole).toULongLong());
        // The program draws into an off-screen image of the item's size, which is then painted
        // onto the list.
        CImageDC dc(area.width(), area.height(), GetSysColor(COLOR_WINDOW));
        // Shifts the origin so that DrawItem can use the coordinates of rcItem: for an item whose
        // top is 40, y 45 lands on row 5 of the image.
        dc.SetViewportOrg(-area.left(), -area.top());
        item.hDC = dc.m_hDC;
        control->DrawItem(&item);
        if (const QImage* drawn = platform::gdi::SurfaceOf(dc))
            painter->drawImage(area.topLeft(), *drawn);
    }

private:
    QListWidget* m_list;
};

// Tells the parent of a click that left the selection as it was, for which Qt emits no
// itemSelectionChanged. Like the handlers in PrepareList, it keeps silent without LBS_NOTIFY.
void NotifySelectionClicked(QListWidget& list)
{
    CWnd* wnd = platform::WindowOfWidget(&list);
    if (wnd && (wnd->GetStyle() & LBS_NOTIFY))
        platform::NotifyParentCommand(wnd->m_hWnd, LBN_SELCHANGE);
}

class ListBoxWidget : public QListWidget
{
public:
    explicit ListBoxWidget(QWidget* parent) : QListWidget(parent) { setItemDelegate(new ListBoxDelegate(this)); }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // Qt handles the event before the parent is told, here and in focusOutEvent. Focus notices
        // do not depend on LBS_NOTIFY.
        QListWidget::focusInEvent(event);
        Notify(LBN_SETFOCUS);
    }
    // The pointer moves over and leaves the items' area, the list's client area: the window
    // hears them as messages (in client coordinates) and the list still handles them.
    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave)
            if (CWnd* wnd = platform::WindowOfWidget(this))
                platform::ForwardInputEvent(wnd->m_hWnd, event);
        return QListWidget::viewportEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QListWidget::focusOutEvent(event);
        Notify(LBN_KILLFOCUS);
    }
    // A click on the item a single-selection list has selected changes nothing here, but the
    // parent still hears LBN_SELCHANGE, as it does for every click on an item.
    void mousePressEvent(QMouseEvent* event) override
    {
        // Must be worked out before the base class handles the press. Afterwards a newly selected
        // item would look like one clicked again, and the parent would hear LBN_SELCHANGE twice.
        QListWidgetItem* hit = itemAt(event->position().toPoint());
        const bool reclick = hit && hit->isSelected() && selectionMode() == QAbstractItemView::SingleSelection &&
                             event->button() == Qt::LeftButton;
        QListWidget::mousePressEvent(event);
        if (reclick && hit->isSelected())
            NotifySelectionClicked(*this);
    }

private:
    void Notify(UINT code)
    {
        if (CWnd* wnd = platform::WindowOfWidget(this))
            platform::NotifyParentCommand(wnd->m_hWnd, code);
    }
};

void ApplyListStyle(QWidget* widget, DWORD style)
{
    auto* list = qobject_cast<QListWidget*>(widget);
    if (!list)
        return;
    // The order decides when several styles are set: LBS_NOSEL beats LBS_EXTENDEDSEL, which beats
    // LBS_MULTIPLESEL.
    if (style & LBS_NOSEL)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    list->setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // Uniform sizes let Qt measure one item and reuse the result for the rest, so this must be off
    // when items may differ in height.
    list->setUniformItemSizes(!(style & LBS_OWNERDRAWVARIABLE));
}

// A check changed in the list: automatic styles keep what the click did, others put the
// state back; the parent hears CLBN_CHKCHANGE either way.
void OnItemChanged(HWND hWnd, QListWidgetItem* item)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!wnd || !item || !(item->flags() & Qt::ItemIsUserCheckable))
        return;
    const int shown = item->data(kShownCheckRole).toInt();
    const int now = static_cast<int>(item->checkState());
    // Qt emits itemChanged for text, flags and data as well, and those changes end here because
    // the check state is the recorded one. While the window is quiet, a new state is recorded
    // without telling the parent.
    if (now == shown || wnd->WndImpl().quiet > 0) {
        item->setData(kShownCheckRole, now);
        return;
    }
    const UINT checkStyle = item->listWidget()->property(kCheckStyleProperty).toUInt();
    if (checkStyle == BS_AUTOCHECKBOX || checkStyle == BS_AUTO3STATE) {
        // This write raises itemChanged again; the nested call finds both states equal and stops,
        // so the parent is told once.
        item->setData(kShownCheckRole, now);
    } else {
        platform::QuietChange quiet(*wnd);
        // Restoring the state also raises itemChanged, and the nested call stops because the
        // states match again. The program is expected to set the new state itself, through
        // SetCheck.
        item->setCheckState(static_cast<Qt::CheckState>(shown));
    }
    platform::NotifyParentCommand(hWnd, CLBN_CHKCHANGE);
}

void PrepareList(QWidget* widget, HWND hWnd)
{
    auto* list = qobject_cast<QListWidget*>(widget);
    // Mouse events of an item view arrive at its viewport, which has a tracking flag of its own.
    // Without this, moves would be reported only while a button is down.
    list->viewport()->setMouseTracking(list->hasMouseTracking());
    // The handlers hold the window handle, not a CWnd pointer, and look the window up at each
    // signal, so they can do nothing when it no longer has an object.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [hWnd] {
        CWnd* wnd = CWnd::FromHandle(hWnd);
        if (wnd && (wnd->GetStyle() & LBS_NOTIFY))
            platform::NotifyParentCommand(hWnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [hWnd](QListWidgetItem*) {
        CWnd* wnd = CWnd::FromHandle(hWnd);
        if (wnd && (wnd->GetStyle() & LBS_NOTIFY))
            platform::NotifyParentCommand(hWnd, LBN_DBLCLK);
    });
    QObject::connect(list, &QListWidget::itemChanged, list, [hWnd](QListWidgetItem* item) { OnItemChanged(hWnd, item); });
}

// Makes the list's items carry check boxes (a check list box).
void MakeCheckList(QListWidget* list, UINT checkStyle)
{
    // The mark makes InsertString give later items a check box; the loop below takes care of the
    // items already present.
    list->setProperty(kCheckListProperty, true);
    list->setProperty(kCheckStyleProperty, checkStyle);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // Items that already have a check box keep their state.
        if (!(item->flags() & Qt::ItemIsUserCheckable)) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(kShownCheckRole, 0);
        }
    }
}

} // namespace

CListBox::CListBox()
{
    Impl& impl = WndImpl();
    // These hooks only describe how to build and style the widget; nothing is made in the
    // constructor.
    impl.makeWidget = [](QWidget* parent) -> QWidget* { return new ListBoxWidget(parent); };
    impl.applyStyle = &ApplyListStyle;
    impl.prepareWidget = &PrepareList;
    // A QListWidget has no caption, so the window text is dropped.
    impl.applyText = [](QWidget*, const QString&) {};
}

CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CListBox::PreSubclassWindow()
{
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    QListWidget* list = ListOf(*this);
    if (!list)
        return LB_ERR;
    // Sorting happens only here. InsertString puts the text where it is told, even in a list with
    // LBS_SORT.
    const int position = (GetStyle() & LBS_SORT) ? SortedPosition(*list, platform::ToQt(lpszItem)) : list->count();
    return InsertString(position, lpszItem);
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    QListWidget* list = ListOf(*this);
    // A negative index appends, as does one equal to the count; a greater one fails.
    if (!list || nIndex > list->count())
        return LB_ERR;
    platform::QuietChange quiet(*this);
    const int position = nIndex < 0 ? list->count() : nIndex;
    auto* item = new QListWidgetItem(platform::ToQt(lpszItem));
    // An owner-drawn list that keeps no strings keeps the pointer it was given as the item's
    // data, for the owner to draw from.
    const DWORD style = GetStyle();
    const bool pointerIsData = IsOwnerDrawn(style) && !(style & LBS_HASSTRINGS);
    // In lists that do keep strings, or that are not owner-drawn, the data starts at 0 until
    // SetItemData is called.
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(pointerIsData ? reinterpret_cast<qulonglong>(lpszItem) : 0));
    if (list->property(kCheckListProperty).toBool()) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const UINT checkStyle = list->property(kCheckStyleProperty).toUInt();
        if (checkStyle == BS_AUTO3STATE || checkStyle == BS_3STATE)
            item->setFlags(item->flags() | Qt::ItemIsUserTristate);
        item->setCheckState(Qt::Unchecked);
        item->setData(kShownCheckRole, 0);
    }
    // The item is filled before it joins the list, so its flags, check state and data above raise
    // no itemChanged signal. From here on the list owns it.
    list->insertItem(position, item);
    if (GetStyle() & LBS_OWNERDRAWVARIABLE) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = static_cast<UINT>(GetDlgCtrlID());
        measure.itemID = static_cast<UINT>(position);
        // The new item has no height of its own yet, so this offers the list's common height, or
        // one from the font. MeasureItem may change it; what comes back is stored as the item's
        // own, and later changes of the common height no longer affect this item.
        measure.itemHeight = static_cast<UINT>(GetItemHeight(position));
        MeasureItem(&measure);
        item->setData(kHeightRole, static_cast<int>(measure.itemHeight));
    }
    return position;
}

int CListBox::DeleteString(UINT nIndex)
{
    QListWidget* list = ListOf(*this);
    // A negative index passed by a caller turns into a huge unsigned value and fails this test.
    if (!list || nIndex >= static_cast<UINT>(list->count()))
        return LB_ERR;
    platform::QuietChange quiet(*this);
    // takeItem only detaches the item and hands over its ownership, so it must be deleted here.
    delete list->takeItem(static_cast<int>(nIndex));
    return list->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* list = ListOf(*this)) {
        platform::QuietChange quiet(*this);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    QListWidget* list = ListOf(*this);
    return list ? list->count() : LB_ERR;
}

int CListBox::GetText(int nIndex, CString& rString) const
{
    QListWidget* list = ListOf(*this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    rString = platform::FromQt(list->item(nIndex)->text());
    // An empty item gives 0, which differs from LB_ERR for a bad index.
    return rString.GetLength();
}

int CListBox::GetTextLen(int nIndex) const
{
    CString text;
    return GetText(nIndex, text);
}

namespace {

// Tries every item once, beginning after start and wrapping round, so the start item itself comes
// last.
template <typename Matches>
int FindListItem(const QListWidget* list, int start, Matches matches)
{
    if (!list)
        return LB_ERR;
    const int count = list->count();
    for (int step = 1; step <= count; ++step) {
        // With five items and start 3 the order is 4, 0, 1, 2, 3; with start -1 it is 0 to 4. An
        // empty list never enters the loop, so the remainder is not taken by zero.
        const int index = ((start < 0 ? -1 : start) + step) % count;
        if (matches(list->item(index)->text()))
            return index;
    }
    return LB_ERR;
}

} // namespace

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    const QString wanted = platform::ToQt(lpszItem);
    // A prefix is enough here: "ab" finds "Abc", while FindStringExact needs the whole text, also
    // without regard to case.
    return FindListItem(ListOf(*this), nStartAfter,
                        [&wanted](const QString& text) { return text.startsWith(wanted, Qt::CaseInsensitive); });
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    const QString wanted = platform::ToQt(lpszFind);
    return FindListItem(ListOf(*this), nIndexStart, [&wanted](const QString& text) {
        return QString::compare(text, wanted, Qt::CaseInsensitive) == 0;
    });
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    if (IsMultiple(GetStyle()))
        return LB_ERR;
    const int found = FindString(nStartAfter, lpszItem);
    if (found != LB_ERR)
        SetCurSel(found);
    return found;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QListWidget* list = ListOf(*this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    list->item(nIndex)->setData(kDataRole, QVariant::fromValue<qulonglong>(dwItemData));
    return LB_OKAY;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    QListWidget* list = ListOf(*this);
    // The error becomes the largest DWORD_PTR value, so item data of that same value cannot be
    // told from a failure.
    if (!list || nIndex < 0 || nIndex >= list->count())
        return static_cast<DWORD_PTR>(LB_ERR);
    return static_cast<DWORD_PTR>(list->item(nIndex)->data(kDataRole).toULongLong());
}

int CListBox::GetCurSel() const
{
    QListWidget* list = ListOf(*this);
    // A multiple-selection list reports its current row, selected or not.
    if (!list || IsMultiple(GetStyle()))
        return list ? list->currentRow() : LB_ERR;
    // Asks for the selected item, not the current row, because SetCaretIndex can move the current
    // row without selecting it.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int nSelect)
{
    QListWidget* list = ListOf(*this);
    if (!list || IsMultiple(GetStyle()))
        return LB_ERR;
    platform::QuietChange quiet(*this);
    // Any index out of range clears the selection, but only -1 asks for that and returns LB_OKAY;
    // others return LB_ERR.
    if (nSelect < 0 || nSelect >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return nSelect == -1 ? LB_OKAY : LB_ERR;
    }
    // Moves the current row and the selection together, then scrolls the item into view.
    list->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(nSelect));
    return nSelect;
}

int CListBox::GetSel(int nIndex) const
{
    QListWidget* list = ListOf(*this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    return list->item(nIndex)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    QListWidget* list = ListOf(*this);
    if (!list || !IsMultiple(GetStyle()) || nIndex >= list->count() || nIndex < -1)
        return LB_ERR;
    platform::QuietChange quiet(*this);
    // Here -1 means every item, not none as in SetCurSel.
    if (nIndex == -1) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(bSelect != FALSE);
    } else {
        list->item(nIndex)->setSelected(bSelect != FALSE);
    }
    return LB_OKAY;
}

int CListBox::GetSelCount() const
{
    QListWidget* list = ListOf(*this);
    if (!list || !IsMultiple(GetStyle()))
        return LB_ERR;
    return static_cast<int>(list->selectedItems().size());
}

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    QListWidget* list = ListOf(*this);
    if (!list || !IsMultiple(GetStyle()) || !rgIndex)
        return LB_ERR;
    int found = 0;
    // Indices are written in ascending order and stop at nMaxItems, so rgIndex needs room for that
    // many. A limit of zero or less writes nothing and returns 0.
    for (int i = 0; i < list->count() && found < nMaxItems; ++i)
        if (list->item(i)->isSelected())
            rgIndex[found++] = i;
    return found;
}

int CListBox::GetCaretIndex() const
{
    QListWidget* list = ListOf(*this);
    // With no current row Qt gives -1, reported here as 0, even for an empty list.
    return list ? std::max(0, list->currentRow()) : LB_ERR;
}

int CListBox::SetCaretIndex(int nIndex, BOOL)
{
    QListWidget* list = ListOf(*this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    platform::QuietChange quiet(*this);
    // NoUpdate moves the current item and leaves the selection as it is.
    list->setCurrentRow(nIndex, QItemSelectionModel::NoUpdate);
    return LB_OKAY;
}

int CListBox::GetTopIndex() const
{
    QListWidget* list = ListOf(*this);
    if (!list)
        return LB_ERR;
    // Takes the item one pixel inside the corner of the items' area; an empty list gives 0.
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CListBox::SetTopIndex(int nIndex)
{
    QListWidget* list = ListOf(*this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    // Scrolling ends at the last item, so one near the end may stay below the top, and GetTopIndex
    // then returns a smaller index.
    list->scrollToItem(list->item(nIndex), QAbstractItemView::PositionAtTop);
    return LB_OKAY;
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    QListWidget* list = ListOf(*this);
    if (!list || !lpRect || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    const QRect r = list->visualItemRect(list->item(nIndex));
    *lpRect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return LB_OKAY;
}

UINT CListBox::ItemFromPoint(POINT pt, BOOL& bOutside) const
{
    // Set first, so that an empty or absent list also reports the point as outside, with index 0.
    bOutside = TRUE;
    QListWidget* list = ListOf(*this);
    if (!list || list->count() == 0)
        return 0;
    const QPoint point(pt.x, pt.y);
    if (QListWidgetItem* hit = list->itemAt(point)) {
        bOutside = FALSE;
        return static_cast<UINT>(list->row(hit));
    }
    // The nearest item: the last when the point lies below them all.
    const QRect first = list->visualItemRect(list->item(0));
    return point.y() < first.top() ? 0u : static_cast<UINT>(list->count() - 1);
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    QListWidget* list = ListOf(*this);
    // Heights from 1 to 255 are accepted.
    if (!list || cyItemHeight == 0 || cyItemHeight > 255)
        return LB_ERR;
    // Only a variable-height list with a valid index changes a single item. Otherwise the index is
    // ignored and the value becomes the common height, which items with their own height do not
    // follow.
    if ((GetStyle() & LBS_OWNERDRAWVARIABLE) && nIndex >= 0 && nIndex < list->count())
        list->item(nIndex)->setData(kHeightRole, static_cast<int>(cyItemHeight));
    else
        list->setProperty(kItemHeightProperty, static_cast<int>(cyItemHeight));
    // Changing a property does not make Qt ask for size hints again, so the layout is redone
    // explicitly, as in SetHorizontalExtent.
    list->doItemsLayout();
    return LB_OKAY;
}

int CListBox::GetItemHeight(int nIndex) const
{
    QListWidget* list = ListOf(*this);
    if (!list)
        return LB_ERR;
    if (nIndex >= 0 && nIndex < list->count()) {
        const QVariant own = list->item(nIndex)->data(kHeightRole);
        if (own.isValid())
            return own.toInt();
    }
    const QVariant common = list->property(kItemHeightProperty);
    // With no height set anywhere the font decides: a font 15 pixels high gives 17.
    return common.isValid() ? common.toInt() : list->fontMetrics().height() + 2;
}

void CListBox::SetHorizontalExtent(int cxExtent)
{
    if (QListWidget* list = ListOf(*this)) {
        // A negative extent becomes 0, which means no least width.
        list->setProperty(kExtentProperty, std::max(0, cxExtent));
        list->doItemsLayout();
    }
}

int CListBox::GetHorizontalExtent() const
{
    QListWidget* list = ListOf(*this);
    return list ? list->property(kExtentProperty).toInt() : 0;
}

// Default look for owner-drawn lists whose class does not override this: the item's text on the
// highlight or window colour.
void CListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = lpDrawItemStruct ? CDC::FromHandle(lpDrawItemStruct->hDC) : nullptr;
    if (!dc)
        return;
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    // A copy, so that the indent below does not alter the caller's structure.
    RECT area = lpDrawItemStruct->rcItem;
    dc->FillSolidRect(&area, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CString text;
    // If itemID names no item, the text stays empty and only the background is drawn.
    GetText(static_cast<int>(lpDrawItemStruct->itemID), text);
    area.left += 2;
    dc->DrawText(text, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
}

// Leaves the height that InsertString filled in beforehand.
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

CCheckListBox::CCheckListBox()
{
    // Replaces the hook set by CListBox, so it has to call PrepareList itself; without that no
    // signal of the list would reach the parent.
    WndImpl().prepareWidget = [](QWidget* widget, HWND hWnd) {
        PrepareList(widget, hWnd);
        MakeCheckList(qobject_cast<QListWidget*>(widget), BS_AUTOCHECKBOX);
    };
}

CCheckListBox::~CCheckListBox() = default;

// A list already marked is left alone, because MakeCheckList would set a style chosen with
// SetCheckStyle back to BS_AUTOCHECKBOX.
void CCheckListBox::PreSubclassWindow()
{
    // A list box made from a template becomes a check list when this object takes it over.
    if (QListWidget* list = ListOf(*this))
        if (!list->property(kCheckListProperty).toBool())
            MakeCheckList(list, BS_AUTOCHECKBOX);
}

void CCheckListBox::SetCheckStyle(UINT nStyle)
{
    if (QListWidget* list = ListOf(*this)) {
        // InsertString reads this for new items and OnItemChanged for clicks. Existing items get
        // only their flags adjusted below; their check states stay, even a partial one.
        list->setProperty(kCheckStyleProperty, nStyle);
        const bool tristate = nStyle == BS_3STATE || nStyle == BS_AUTO3STATE;
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            item->setFlags(tristate ? (item->flags() | Qt::ItemIsUserTristate) : (item->flags() & ~Qt::ItemIsUserTristate));
        }
    }
}

UINT CCheckListBox::GetCheckStyle() const
{
    QListWidget* list = ListOf(*this);
    return list ? list->property(kCheckStyleProperty).toUInt() : 0;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    QListWidget* list = ListOf(*this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return;
    platform::QuietChange quiet(*this);
    QListWidgetItem* item = list->item(nIndex);
    // Values other than BST_CHECKED and BST_INDETERMINATE uncheck the item.
    const auto state = nCheck == BST_CHECKED         ? Qt::Checked
                       : nCheck == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                     : Qt::Unchecked;
    // The recorded state must follow the visible one: OnItemChanged takes a difference between
    // them for a click and, under a style that is not automatic, would put the old state back.
    item->setData(kShownCheckRole, static_cast<int>(state));
    item->setCheckState(state);
}

int CCheckListBox::GetCheck(int nIndex) const
{
    QListWidget* list = ListOf(*this);
    // LB_ERR here means there is no such item; an unchecked item gives BST_UNCHECKED.
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    switch (list->item(nIndex)->checkState()) {
    case Qt::Checked: return BST_CHECKED;
    case Qt::PartiallyChecked: return BST_INDETERMINATE;
    case Qt::Unchecked: break;
    }
    return BST_UNCHECKED;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    QListWidget* list = ListOf(*this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return;
    QListWidgetItem* item = list->item(nIndex);
    // A disabled item ignores the user's clicks, but SetCheck still changes it. In an owner-drawn
    // list it reaches DrawItem with ODS_DISABLED.
    item->setFlags(bEnabled ? (item->flags() | Qt::ItemIsEnabled) : (item->flags() & ~Qt::ItemIsEnabled));
}

BOOL CCheckListBox::IsEnabled(int nIndex) const
{
    QListWidget* list = ListOf(*this);
    // An index out of range gives the same answer as a disabled item.
    if (!list || nIndex < 0 || nIndex >= list->count())
        return FALSE;
    return (list->item(nIndex)->flags() & Qt::ItemIsEnabled) ? TRUE : FALSE;
}
